#include "erpdb/sql/Translator.h"

#include <type_traits>

#include "erpdb/sql/OracleSemantics.h"
#include "erpdb/sql/Parser.h"
#include "erpdb/sql/Resolver.h"
#include "erpdb/sql/SqlitePrinter.h"

namespace erpdb::sql {

namespace {

QStringList names(const std::vector<NamedColumn>& columns) {
    QStringList result;
    for (const NamedColumn& column : columns)
        result.append(column.name);
    return result;
}

void describeTable(const CreateTableStatement& table, DdlDescription& ddl) {
    ddl.temporary = table.temporary;
    for (const ColumnDefinition& column : table.columns)
        ddl.columns.append({column.column.name, column.type, column.notNull, column.defaultValue != nullptr});
    for (const ConstraintDefinition& constraint : table.constraints) {
        ddl.constraints.append({constraint.kind, constraint.name, names(constraint.columns), constraint.referencedTable,
                                names(constraint.referencedColumns), constraint.onDelete});
    }
}

bool isDefinition(const Statement& statement) {
    return std::holds_alternative<CreateTableStatement>(statement.node) ||
           std::holds_alternative<CreateIndexStatement>(statement.node) ||
           std::holds_alternative<CreateSequenceStatement>(statement.node) ||
           std::holds_alternative<CreateViewStatement>(statement.node) ||
           std::holds_alternative<DropStatement>(statement.node);
}

// The cache key of a text translated for these kinds of bound values.
QString cacheKey(const QString& oracleText, const BindTypes& bindTypes) {
    if (bindTypes.isEmpty())
        return oracleText;
    QString key = oracleText + QChar(0);
    for (auto it = bindTypes.constBegin(); it != bindTypes.constEnd(); ++it)
        key += it.key() + u'=' + QString::number(it.value()) + u';';
    return key;
}

}  // namespace

Translator::Translator(const Catalogue& catalogue, std::unique_ptr<Printer> printer, int cacheSize)
    : catalogue_(catalogue),
      printer_(printer ? std::move(printer) : std::make_unique<SqlitePrinter>()),
      cache_(cacheSize) {}

Translator::~Translator() = default;

void Translator::clearCache() { cache_.clear(); }

std::shared_ptr<const Translation> Translator::translate(const QString& oracleText, const BindTypes& bindTypes) {
    const QString key = cacheKey(oracleText, bindTypes);
    if (const auto* cached = cache_.object(key))
        return *cached;
    Parser parser(oracleText);
    Statement statement = parser.parseStatement();
    if (isDefinition(statement) && !statement.binds.isEmpty())
        raise(OraCode::BindInDefinition);
    Resolver(catalogue_, bindTypes).resolve(statement);
    OracleSemantics().rewrite(statement);
    auto translation = std::make_shared<const Translation>(build(statement));
    if (translation->kind == StatementKind::Ddl)
        clearCache();  // what follows may read the catalogue this statement changes
    else if (translation->kind != StatementKind::SetRole)
        cache_.insert(key, new std::shared_ptr<const Translation>(translation));
    return translation;
}

Translation Translator::build(Statement& statement) {
    Translation translation;
    translation.binds = statement.binds;
    auto single = [&](StatementKind kind) {
        translation.kind = kind;
        translation.statements.append({printer_->print(statement).value(0), statement.binds});
    };
    auto definition = [&](DdlDescription::Action action, ObjectKind object, const QString& name) -> DdlDescription& {
        translation.kind = StatementKind::Ddl;
        for (const QString& sql : printer_->print(statement))
            translation.statements.append({sql, {}});
        translation.ddl.emplace();
        translation.ddl->action = action;
        translation.ddl->object = object;
        translation.ddl->name = name;
        translation.ddl->targetName = printer_->objectName(name);
        return *translation.ddl;
    };
    std::visit(
        [&](auto& node) {
            using T = std::decay_t<decltype(node)>;
            using Action = DdlDescription::Action;
            if constexpr (std::is_same_v<T, SelectStatement>) {
                single(StatementKind::Query);
                translation.columns = node.query->columns;
            } else if constexpr (std::is_same_v<T, InsertStatement> || std::is_same_v<T, UpdateStatement> ||
                                 std::is_same_v<T, DeleteStatement> || std::is_same_v<T, CallStatement>) {
                single(StatementKind::Dml);
            } else if constexpr (std::is_same_v<T, BlockStatement>) {
                translation.kind = StatementKind::Block;
                const QStringList sql = printer_->print(statement);
                for (const QString& text : sql)
                    translation.statements.append({text, {}});
                qsizetype index = 0;
                std::function<void(const BlockStatement&)> bindsOf = [&](const BlockStatement& block) {
                    for (const Statement& inner : block.statements) {
                        if (const auto* nested = std::get_if<BlockStatement>(&inner.node))
                            bindsOf(*nested);
                        else
                            translation.statements[index++].binds = inner.binds;
                    }
                };
                bindsOf(node);
            } else if constexpr (std::is_same_v<T, SetRoleStatement>) {
                translation.kind = StatementKind::SetRole;
                translation.role = node.role;
                translation.password = node.password;
            } else if constexpr (std::is_same_v<T, TransactionStatement>) {
                translation.kind = StatementKind::TransactionControl;
                translation.commit = node.commit;
            } else if constexpr (std::is_same_v<T, CreateTableStatement>) {
                describeTable(node, definition(Action::Create, ObjectKind::Table, node.name));
            } else if constexpr (std::is_same_v<T, CreateIndexStatement>) {
                definition(Action::Create, ObjectKind::Index, node.name).index = {node.table->name, node.unique};
            } else if constexpr (std::is_same_v<T, CreateSequenceStatement>) {
                definition(Action::Create, ObjectKind::Sequence, node.name).sequence = node.settings;
            } else if constexpr (std::is_same_v<T, CreateViewStatement>) {
                DdlDescription& ddl = definition(Action::Create, ObjectKind::View, node.name);
                ddl.viewColumns = node.query->columns;
                ddl.orReplace = node.orReplace;
            } else if constexpr (std::is_same_v<T, DropStatement>) {
                definition(Action::Drop, node.object, node.name).cascadeConstraints = node.cascadeConstraints;
            }
        },
        statement.node);
    return translation;
}

}  // namespace erpdb::sql
