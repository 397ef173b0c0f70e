#include "erpdb/sql/Ast.h"

namespace erpdb::sql {

bool Expr::isCondition() const {
    switch (kind) {
    case ExprKind::Not:
    case ExprKind::IsNull:
    case ExprKind::Between:
    case ExprKind::Like:
    case ExprKind::InList:
    case ExprKind::InQuery:
    case ExprKind::Exists:
        return true;
    case ExprKind::Binary:
        switch (op) {
        case Op::Or:
        case Op::And:
        case Op::Equal:
        case Op::NotEqual:
        case Op::Less:
        case Op::LessEqual:
        case Op::Greater:
        case Op::GreaterEqual:
        case Op::NullSafeEqual:
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

ExprPtr makeExpr(ExprKind kind, const SourcePos& pos, QString text) {
    auto expr = std::make_unique<Expr>();
    expr->kind = kind;
    expr->pos = pos;
    expr->text = std::move(text);
    return expr;
}

QString joinName(const QStringList& parts) { return parts.join(u'.'); }

}  // namespace erpdb::sql
