#include "erpdb/sql/OuterJoinRewriter.h"

#include <algorithm>
#include <map>
#include <set>

#include "erpdb/sql/Parser.h"
#include "erpdb/sql/SqlError.h"

namespace erpdb::sql {

namespace {

struct Term {
    ExprPtr expr;
    Source* marked = nullptr;
    std::set<Source*> names;  // the block's own sources the term names
    bool hasSubquery = false;
};

bool containsMark(const Expr& expr) {
    if (expr.kind == ExprKind::Column && expr.outerJoin)
        return true;
    return std::any_of(expr.args.begin(), expr.args.end(), [](const ExprPtr& arg) { return containsMark(*arg); });
}

void splitAnd(ExprPtr expr, std::vector<ExprPtr>& terms) {
    if (expr->kind == ExprKind::Binary && expr->op == Op::And) {
        splitAnd(std::move(expr->args[0]), terms);
        splitAnd(std::move(expr->args[1]), terms);
    } else {
        terms.push_back(std::move(expr));
    }
}

ExprPtr joinAnd(std::vector<ExprPtr> terms) {
    ExprPtr result;
    for (ExprPtr& term : terms) {
        if (!result) {
            result = std::move(term);
            continue;
        }
        ExprPtr both = makeExpr(ExprKind::Binary, term->pos);
        both->op = Op::And;
        adopt(*both, std::move(result));
        adopt(*both, std::move(term));
        result = std::move(both);
    }
    return result;
}

class TermScanner {
public:
    TermScanner(const std::set<Source*>& own, Term& term) : own_(own), term_(term) {}

    void scan(const Expr& expr, bool underOr) {
        if (expr.query)
            term_.hasSubquery = true;
        if (expr.kind == ExprKind::Column && own_.count(expr.source))
            noteColumn(expr, underOr);
        const bool orBelow = underOr || (expr.kind == ExprKind::Binary && expr.op == Op::Or);
        for (const ExprPtr& arg : expr.args)
            scan(*arg, orBelow);
    }

private:
    void noteColumn(const Expr& column, bool underOr) {
        term_.names.insert(column.source);
        if (!column.outerJoin)
            return;
        if (underOr)
            raise(OraCode::OuterJoinInOr, &column.pos);
        if (term_.marked && term_.marked != column.source)
            raise(OraCode::OuterJoinTwoTables, &column.pos);
        term_.marked = column.source;
    }

    const std::set<Source*>& own_;
    Term& term_;
};

class JoinPlanner {
public:
    JoinPlanner(Select& select, std::vector<Term> terms) : select_(select) {
        for (Term& term : terms) {
            if (!term.marked) {
                where_.push_back(std::move(term.expr));
                continue;
            }
            if (term.hasSubquery)
                raise(OraCode::OuterJoinSubquery, &term.expr->pos);
            term.names.erase(term.marked);
            needs_[term.marked].insert(term.names.begin(), term.names.end());
            on_[term.marked].push_back(std::move(term.expr));
        }
    }

    void plan() {
        std::vector<SourcePtr> pending = std::move(select_.from);
        std::vector<SourcePtr> placed;
        for (SourcePtr& source : pending) {
            if (!on_.count(source.get()))
                place(source, placed);
        }
        eraseMoved(pending);
        if (placed.empty())
            leadWithFirstIndependent(pending, placed);
        while (!pending.empty()) {
            const auto ready = std::find_if(pending.begin(), pending.end(), [&](const SourcePtr& source) {
                return std::includes(placedSet_.begin(), placedSet_.end(), needs_[source.get()].begin(),
                                     needs_[source.get()].end());
            });
            if (ready == pending.end())
                raise(OraCode::OuterJoinCycle, &pending.front()->pos);
            (*ready)->join = JoinKind::Left;
            (*ready)->on = joinAnd(std::move(on_[ready->get()]));
            place(*ready, placed);
            pending.erase(ready);
        }
        select_.from = std::move(placed);
        select_.where = joinAnd(std::move(where_));
    }

private:
    void place(SourcePtr& source, std::vector<SourcePtr>& placed) {
        placedSet_.insert(source.get());
        placed.push_back(std::move(source));
    }

    static void eraseMoved(std::vector<SourcePtr>& sources) {
        sources.erase(std::remove(sources.begin(), sources.end(), nullptr), sources.end());
    }

    // Every table is outer-joined: the first that depends on no other leads, and its own
    // conditions filter it.
    void leadWithFirstIndependent(std::vector<SourcePtr>& pending, std::vector<SourcePtr>& placed) {
        const auto lead = std::find_if(pending.begin(), pending.end(),
                                       [&](const SourcePtr& source) { return needs_[source.get()].empty(); });
        if (lead == pending.end())
            raise(OraCode::OuterJoinCycle, &pending.front()->pos);
        for (ExprPtr& term : on_[lead->get()])
            where_.push_back(std::move(term));
        place(*lead, placed);
        pending.erase(lead);
    }

    Select& select_;
    std::vector<ExprPtr> where_;
    std::map<Source*, std::set<Source*>> needs_;
    std::map<Source*, std::vector<ExprPtr>> on_;
    std::set<Source*> placedSet_;
};

}  // namespace

void OuterJoinRewriter::apply(Select& select) {
    if (!select.where || !containsMark(*select.where))
        return;
    std::set<Source*> own;
    for (const SourcePtr& source : select.from)
        own.insert(source.get());
    std::vector<ExprPtr> parts;
    splitAnd(std::move(select.where), parts);
    std::vector<Term> terms;
    for (ExprPtr& part : parts) {
        Term term;
        term.expr = std::move(part);
        TermScanner(own, term).scan(*term.expr, false);
        terms.push_back(std::move(term));
    }
    JoinPlanner(select, std::move(terms)).plan();
}

}  // namespace erpdb::sql
