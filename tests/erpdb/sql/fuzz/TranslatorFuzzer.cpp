// libFuzzer entry for the whole translator: script splitting, lexing, parsing,
// resolving against a small catalogue, the rewrites and the SQLite printer. Any input
// must end in a translation or an EDatabaseError; anything else (a crash, another
// exception, a sanitizer report, a hang) is a finding.
#include <cstddef>
#include <cstdint>

#include "erpdb/sql/Catalogue.h"
#include "erpdb/sql/ScriptSplitter.h"
#include "erpdb/sql/Translator.h"
#include "platform/core/Exception.h"

namespace {

using namespace erpdb::sql;

class FuzzCatalogue : public Catalogue {
public:
    std::optional<RelationInfo> relation(const QString& name) const override {
        if (name == u"A" || name == u"S.A")
            return RelationInfo{QStringLiteral("S.A"),
                                {{QStringLiteral("ID"), OracleType::number()},
                                 {QStringLiteral("NOME"), OracleType::varchar2(20)},
                                 {QStringLiteral("DIA"), OracleType::date()}}};
        if (name == u"B")
            return RelationInfo{name, {{QStringLiteral("ID"), OracleType::number()}, {QStringLiteral("A_ID"), OracleType::number()}}};
        return std::nullopt;
    }
    std::optional<RoutineInfo> routine(const QString& name) const override {
        if (name == u"F" || name == u"S.PKG.F")
            return RoutineInfo{RoutineInfo::Function, name, OracleType::varchar2(30)};
        if (name == u"P" || name == u"S.PKG.P")
            return RoutineInfo{RoutineInfo::Procedure, name, {}};
        return std::nullopt;
    }
    std::optional<QString> sequence(const QString& name) const override {
        return name == u"SQ" ? std::optional<QString>(name) : std::nullopt;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzCatalogue catalogue;
    static Translator translator(catalogue, nullptr, 64);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        translator.translate(text);
    } catch (const EDatabaseError&) {
    }
    try {
        splitScript(text);
    } catch (const EDatabaseError&) {
    }
    return 0;
}
