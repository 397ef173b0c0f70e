#pragma once

#include <QString>

class TQuery;
class TUpdateSQL;

// The filter criteria as the browse form keeps them and the filter dialog edits them: a query
// that opens with no row and five blank-padded text columns, CONECTOR (2), CAMPO (30),
// OPERADOR (15), VALOR1 (40) and VALOR2 (40), made editable by cached updates and an update
// object whose statements are comments only. Rows live in the query's cache and never reach
// the database; closing the query forgets them.
void SetUpCriteriaSet(TQuery& query, TUpdateSQL& updates, const QString& databaseName);
