#pragma once

#include "platform/core/DateTime.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class TDataSet;
class TQuery;

// The small services every screen uses to ask the database one thing, and the engine that
// switches the named filters of a stored SQL text.
//
// Each database service runs one statement on a query of its own, bound to the shared
// connection by the database name "Data_Base", and frees that query however the call ends.
// Nothing is cached: every call asks the server. Unless said otherwise a server error
// reaches the caller unchanged.

// The server's date and time, as the server states it.
TDateTime DataHoraServidor();

// Takes the next value of the sequence `Nome` (schema-qualified; blanks and control
// characters around it are ignored). Every call consumes a value, whether or not the caller
// keeps it. Whatever goes wrong, raises Exception "Sequence <name> não existe!".
double ProximaSequencia(const QString& Nome);

// The session's current company as an int; 0 when the session has none.
QVariant EmpresaAtual();

// The company's name with a..z upper-cased (other letters keep their case); "<Todas>" for
// a code of 0 or less, without asking the server; empty for an unknown code.
QString NomeEmpresa(double Codigo);

// The current company's logo, owned by the caller; none when the company has no logo, when
// the stored data is not a bitmap, or on any error at all (nothing is raised).
std::unique_ptr<QImage> LogotipoEmpresa();

// The database user the session is logged in as.
QString UsuarioBanco();

// The session's company, for work done without the screen (the screen offers only the
// companies the user may work with); raises an Exception when the user may not work with it.
QVariant PermittedSessionCompany();

// Runs "SELECT Campo FROM Tabela WHERE Chave = :1" (plus "AND (Condicao)" when Condicao
// is not empty) with Valor, as text, bound to :1, and returns the first column of the
// first row, or null when there is no row.
//
// Tabela, Campo, Chave and Condicao are pasted into the SQL text as they are: they must be
// the program's own constants, never anything a user typed. Only Valor may come from the
// user, because it reaches the server as a bound value.
QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& Chave,
                    const QString& Condicao, const QVariant& Valor);

// Whether the current record of `Query` carries a change not yet posted: a memo or BLOB
// field written since it was read, whatever the state; in edit state a field whose value
// differs from the one read, compared as text (so null and '' are equal); in insert state a
// field that is not null. False for no dataset, a closed one, or one without a record.
bool RegistroAlterado(TDataSet* Query);

// SeVerdadeiro when Condicao reads as true, else SeFalso. Condicao is read by
// QVariant::toBool: null, 0, "", "0" and "false" are false; other numbers and texts true.
QVariant IIf(const QVariant& Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso);

// Replaces every occurrence of `Antigo` in `Texto` by `Novo`, left to right, exactly and
// with case. Occurrences do not overlap and replaced text is never searched again. An
// empty `Antigo` matches nothing.
QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo);

// Switches the named optional fragments of the query's SQL text off (Ativar false) or on.
// A fragment N stands between the comments /*N(I)*/ and /*N(F)*/ while it is on; switched
// off it becomes one comment, /*N(R) ... N(R)*/, with each of its colons doubled so that
// its parameters vanish from the query. Off and on again gives back the exact text.
// Names match exactly, with case; every occurrence of a name is switched.
//
// The SQL text is written back once, even when nothing changed, so the query is always
// closed and its parameters rebuilt (values of surviving names are kept). Set the
// parameters of the fragments that are on after the call.
void AtivaDesativaFiltros(TQuery& Query, const QStringList& Nomes, bool Ativar);
