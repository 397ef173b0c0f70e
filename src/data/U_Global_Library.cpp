#include "U_Global_Library.h"

#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/Variants.h"

#include <QtEndian>

namespace {

// A query of the calling service's own on the shared connection; the unique_ptr frees it
// however the service ends.
std::unique_ptr<TQuery> serviceQuery(const QStringList& lines) {
    auto query = std::make_unique<TQuery>();
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().Assign(lines);
    return query;
}

std::unique_ptr<TQuery> openQuery(const QStringList& lines) {
    auto query = serviceQuery(lines);
    query->Open();
    return query;
}

// A Windows bitmap states its own length in its header. One cut short would still load,
// with made-up pixels, so it counts as no bitmap at all.
bool isCutShortBitmap(const QByteArray& bytes) {
    if (!bytes.startsWith("BM")) return false;
    return bytes.size() < 6 || qFromLittleEndian<quint32>(bytes.constData() + 2) > quint32(bytes.size());
}

// Large fields are judged by whether they were written, never by comparing contents.
bool fieldShowsChange(const TField& field, TDataSetState state) {
    if (field.IsBlob()) return field.Modified();
    switch (state) {
    case dsEdit:
        return variants::toText(field.NewValue()) != variants::toText(field.OldValue());
    case dsInsert:
        return !field.IsNull();
    default:
        return false;
    }
}

// The marker texts of one filter name for one direction: what is searched, what replaces
// it, and the colon rule that keeps a switched-off fragment's parameters out of the query.
struct FilterMarkers {
    QString opening, closing;
    QString newOpening, newClosing;
    QString colons, newColons;
};

FilterMarkers filterMarkers(const QString& name, bool switchOn) {
    const QString active{QStringLiteral("/*") + name + QStringLiteral("(I)*/")};
    const QString activeEnd{QStringLiteral("/*") + name + QStringLiteral("(F)*/")};
    const QString removed{QStringLiteral("/*") + name + QStringLiteral("(R)")};
    const QString removedEnd{name + QStringLiteral("(R)*/")};
    const QString colon{QStringLiteral(":")};
    const QString doubledColon{QStringLiteral("::")};
    if (switchOn) return {removed, removedEnd, active, activeEnd, doubledColon, colon};
    return {active, activeEnd, removed, removedEnd, colon, doubledColon};
}

// Rewrites every fragment of one name, first to last.
//
// The closing marker is sought only after the opening one just found, and the next opening
// only after the fragment just rewritten. In a well-formed text that finds exactly the
// fragments a search from the start would; in any other it still ends: a closing marker
// with no opening before it stays as it is, and an opening with no closing after it ends
// the work on that name. It also keeps a removed name's closing marker from being found
// inside that of a longer name ending the same way (PLACA in F_PLACA(R)*/) before its own
// fragment.
QString switchFragments(QString text, const FilterMarkers& m) {
    qsizetype from = 0;
    for (;;) {
        const qsizetype p = text.indexOf(m.opening, from);
        if (p < 0) break;
        const qsizetype q = text.indexOf(m.closing, p + m.opening.size());
        if (q < 0) break;
        QString middle = text.mid(p, q + m.closing.size() - p);
        middle = SubstituiTexto(middle, m.opening, m.newOpening);
        middle = SubstituiTexto(middle, m.closing, m.newClosing);
        middle = SubstituiTexto(middle, m.colons, m.newColons);
        text = text.left(p) + middle + text.mid(q + m.closing.size());
        from = p + middle.size();
    }
    return text;
}

}  // namespace

TDateTime DataHoraServidor() {
    const auto query = openQuery({QStringLiteral("SELECT SYSDATE \"Data\" FROM DUAL")});
    return query->FieldByName(QStringLiteral("Data"))->AsDateTime();
}

double ProximaSequencia(const QString& Nome) {
    const QString name = Trim(Nome);  // blanks and control characters around it are no part of a name
    try {
        const auto query = openQuery({QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL")});
        return query->FieldByName(QStringLiteral("SEQUENCIAL"))->AsFloat();
    } catch (...) {
        // Whatever failed (no such sequence, no connection), the caller cannot number its
        // record, and that is all the message says.
        throw Exception(QStringLiteral("Sequence ") + name + QStringLiteral(" não existe!"));
    }
}

QVariant EmpresaAtual() {
    const auto query = openQuery({QStringLiteral("select TALIX.PKG_TALIX.Get_Empresa EMPRESA from dual")});
    return query->FieldByName(QStringLiteral("EMPRESA"))->AsInteger();
}

QVariant PermittedSessionCompany() {
    const QVariant company = EmpresaAtual();
    const auto query = serviceQuery({QStringLiteral("select TALIX.PERMISSAO_EMPRESA(:empresa) PERMITIDA from dual")});
    query->ParamByName(QStringLiteral("empresa")).setValue(company);
    query->Open();
    if (query->FieldByName(QStringLiteral("PERMITIDA"))->AsInteger() != 1)
        throw Exception(QStringLiteral("the user %1 may not work with company %2").arg(UsuarioBanco(), company.toString()));
    return company;
}

QString NomeEmpresa(double Codigo) {
    if (Codigo <= 0) return QStringLiteral("<Todas>");
    const auto query = serviceQuery({QStringLiteral("select RAZAO_SOCIAL NOME from TALIX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa")});
    query->ParamByName(QStringLiteral("empresa")).setAsFloat(Codigo);
    query->Open();
    // Only a..z: company names are printed this way, accented letters as they were typed.
    return UpperCase(query->FieldByName(QStringLiteral("NOME"))->AsString());
}

std::unique_ptr<QImage> LogotipoEmpresa() {
    try {
        const auto query = openQuery({
            QStringLiteral("SELECT LOGOTIPO FROM TALIX_FIS.EMPRESA"),
            QStringLiteral(" WHERE CODIGO_EMPRESA = TALIX.PKG_TALIX.GET_EMPRESA"),
        });
        const TField* logo = query->FieldByName(QStringLiteral("LOGOTIPO"));
        if (logo->IsNull()) return nullptr;
        const QByteArray bytes = logo->Value().toByteArray();
        if (isCutShortBitmap(bytes)) return nullptr;
        // Whatever the image readers know by its first bytes: a bitmap, PNG, JPEG, ...
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(bytes)) return nullptr;
        return image;
    } catch (...) {
        // A report without its logo is still worth printing.
        return nullptr;
    }
}

QString UsuarioBanco() {
    const auto query = openQuery({QStringLiteral("select user \"USER\" from dual")});
    return query->FieldByName(QStringLiteral("USER"))->AsString();
}

QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& Chave,
                    const QString& Condicao, const QVariant& Valor) {
    QStringList lines{QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela +
                      QStringLiteral(" WHERE ") + Chave + QStringLiteral(" = :1")};
    if (!Condicao.isEmpty()) lines << QStringLiteral("AND (") + Condicao + QStringLiteral(")");
    const auto query = serviceQuery(lines);
    query->ParamByName(QStringLiteral("1")).setAsString(variants::toText(Valor));
    query->Open();
    return query->IsEmpty() ? QVariant() : query->Fields()[0]->Value();
}

bool RegistroAlterado(TDataSet* Query) {
    if (!Query || !Query->Active() || Query->CurrentRow() < 0) return false;
    for (int i = 0; i < Query->FieldCount(); ++i)
        if (fieldShowsChange(*Query->Fields()[i], Query->State())) return true;
    return false;
}

QVariant IIf(const QVariant& Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso) {
    return Condicao.toBool() ? SeVerdadeiro : SeFalso;
}

QString SubstituiTexto(const QString& Texto, const QString& Antigo, const QString& Novo) {
    if (Antigo.isEmpty()) return Texto;
    QString result;
    qsizetype from = 0;
    qsizetype at;
    while ((at = Texto.indexOf(Antigo, from)) >= 0) {
        result += QStringView(Texto).mid(from, at - from);
        result += Novo;
        from = at + Antigo.size();
    }
    result += QStringView(Texto).mid(from);
    return result;
}

void AtivaDesativaFiltros(TQuery& Query, const QStringList& Nomes, bool Ativar) {
    QString text = Query.SQL().Text();
    for (const QString& name : Nomes) text = switchFragments(text, filterMarkers(name, Ativar));
    Query.SQL().setText(text);
}
