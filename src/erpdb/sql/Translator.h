#pragma once

#include <QCache>
#include <memory>

#include "erpdb/sql/Catalogue.h"
#include "erpdb/sql/Printer.h"
#include "erpdb/sql/Translation.h"

namespace erpdb::sql {

// Oracle SQL in, the target database's SQL out: parse, resolve against the catalogue,
// rewrite to Oracle's meaning, print. Translations are cached by the exact text (a
// bounded least-recently-used cache; SET ROLE is never cached because it carries a
// password). A translation depends on the catalogue: translating DDL empties the cache,
// and the engine calls clearCache() whenever its catalogue changes by other means. Not
// thread-safe; one translator per connection.
class Translator {
public:
    explicit Translator(const Catalogue& catalogue, std::unique_ptr<Printer> printer = nullptr,
                        int cacheSize = 512);
    ~Translator();

    // Raises EDatabaseError with an Oracle text for anything it cannot translate. A target
    // that needs to know the kinds of the values bound (a strictly typed server) passes
    // them; a translation is then kept for the text and those kinds together.
    std::shared_ptr<const Translation> translate(const QString& oracleText, const BindTypes& bindTypes = {});

    void clearCache();

private:
    Translation build(Statement& statement);

    const Catalogue& catalogue_;
    std::unique_ptr<Printer> printer_;
    QCache<QString, std::shared_ptr<const Translation>> cache_;
};

}  // namespace erpdb::sql
