#include "GlobalLibraryFixture.h"

#include "data/U_Global_Library.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TSession.h"
#include "support/QtPrinters.h"

#include <QBuffer>
#include <QImage>

namespace {

const QString sequence = QStringLiteral("TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA");

QString errorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}

QByteArray bmpOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

}  // namespace

// ---- company name and code

TEST(NomeEmpresaWithoutServer, AllCompaniesNeedNoDatabase) {
    ASSERT_EQ(Session()->FindDatabase(QStringLiteral("Data_Base")), nullptr);
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(-3), QStringLiteral("<Todas>"));
    // A real code does need the server, so the answers above did not come from it.
    EXPECT_THROW(NomeEmpresa(1), EDatabaseError);
}

TEST_F(GlobalLibraryTest, NomeEmpresaUpperCasesOnlyPlainLetters) {
    EXPECT_EQ(NomeEmpresa(1), QStringLiteral("COMéRCIO DE CARNES LTDA"));
    EXPECT_EQ(NomeEmpresa(2), QStringLiteral("FRIGORíFICO SãO JOãO S/A"));
    EXPECT_EQ(NomeEmpresa(99), QString());
    EXPECT_EQ(sent().size(), 3);
    EXPECT_EQ(NomeEmpresa(0), QStringLiteral("<Todas>"));
    EXPECT_EQ(sent().size(), 3) << "nothing goes to the server for all companies";
}

TEST_F(GlobalLibraryTest, EmpresaAtualIsZeroWithoutCurrentCompany) {
    const QVariant none = EmpresaAtual();
    EXPECT_EQ(none.typeId(), QMetaType::Int);
    EXPECT_EQ(none.toInt(), 0);
    EXPECT_EQ(NomeEmpresa(none.toDouble()), QStringLiteral("<Todas>"));

    setCurrentCompany(2);
    const QVariant current = EmpresaAtual();
    EXPECT_EQ(current.typeId(), QMetaType::Int);
    EXPECT_EQ(current.toInt(), 2);
    EXPECT_EQ(NomeEmpresa(current.toDouble()), QStringLiteral("FRIGORíFICO SãO JOãO S/A"));
}

// ---- sequences

TEST_F(GlobalLibraryTest, ProximaSequenciaConsumesOneValuePerCallUnderTheTrimmedName) {
    EXPECT_EQ(ProximaSequencia(QStringLiteral(" \t") + sequence + QStringLiteral("\r\n")), 1.0);
    EXPECT_EQ(sent().last(), QStringLiteral("SELECT ") + sequence + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL\r\n"));
    EXPECT_EQ(ProximaSequencia(sequence), 2.0);
    EXPECT_EQ(ProximaSequencia(sequence), 3.0);
}

TEST_F(GlobalLibraryTest, ProximaSequenciaGivesOneMessageWhateverFailed) {
    struct Case {
        const char* what;
        QString name;
        bool detached;
        QString message;
    };
    const Case cases[] = {
        {"missing sequence", QStringLiteral("  TALIX_FRO.SQ_NADA\t"), false,
         QStringLiteral("Sequence TALIX_FRO.SQ_NADA não existe!")},
        {"no connection", QStringLiteral("\x01") + sequence + QStringLiteral(" "), true,
         QStringLiteral("Sequence ") + sequence + QStringLiteral(" não existe!")},
    };
    for (const Case& c : cases) {
        if (c.detached) database().setHandle(nullptr);
        EXPECT_EQ(errorOf([&] { ProximaSequencia(c.name); }), c.message) << c.what;
    }
}

// ---- clock and user

TEST_F(GlobalLibraryTest, DataHoraServidorFollowsTheServerClock) {
    const TDateTime second = datetime::EncodeTime(0, 0, 1);
    for (const qint64 offset : {qint64(0), qint64(5 * 3600), qint64(-4 * 3600 - 30 * 60)}) {
        engine().session().clockOffsetSeconds = offset;
        const TDateTime shift = offset * second;
        const TDateTime before = datetime::Now();
        const TDateTime server = DataHoraServidor();
        const TDateTime after = datetime::Now();
        // The server's clock has whole seconds.
        EXPECT_GE(server, before + shift - second) << "offset " << offset;
        EXPECT_LE(server, after + shift + second) << "offset " << offset;
    }
}

TEST_F(GlobalLibraryTest, UsuarioBancoIsTheSessionUser) {
    EXPECT_EQ(UsuarioBanco(), QStringLiteral("AFERIDOR"));
}

// ---- logo

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 100);
    return bytes;
}

// A site stores the logo it has: a Windows bitmap, a PNG or a JPEG.
TEST_F(GlobalLibraryTest, LogotipoEmpresaLoadsTheCurrentCompanysLogoInAnyCommonFormat) {
    QImage drawn(16, 8, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    for (int y = 4; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            drawn.setPixel(x, y, qRgb(200, 10, 30));
    storeLogo(2, bmpOf(QImage(1, 1, QImage::Format_RGB32)));
    setCurrentCompany(1);
    for (const char* format : {"BMP", "PNG", "JPEG"}) {
        storeLogo(1, QByteArray(format) == "BMP" ? bmpOf(drawn) : encoded(drawn, format));
        const std::unique_ptr<QImage> logo = LogotipoEmpresa();
        ASSERT_NE(logo, nullptr) << format;
        EXPECT_EQ(logo->size(), drawn.size()) << format;
        const QColor corner = logo->pixelColor(14, 6);  // JPEG keeps colours only nearly
        EXPECT_NEAR(corner.red(), 200, 12) << format;
        EXPECT_NEAR(corner.green(), 10, 12) << format;
        EXPECT_NEAR(logo->pixelColor(1, 1).blue(), 255, 12) << format;
    }
}

TEST_F(GlobalLibraryTest, LogotipoEmpresaGivesNoneAndRaisesNothingWithoutABitmap) {
    QImage drawn(8, 8, QImage::Format_RGB32);
    drawn.fill(Qt::blue);
    const QByteArray bmp = bmpOf(drawn);
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"no current company", [] {}},
        {"company without a logo", [&] { setCurrentCompany(1); }},
        {"bytes that are no picture", [&] { storeLogo(1, QByteArrayLiteral("not a picture at all")); }},
        {"a bitmap cut short", [&] { storeLogo(1, bmp.left(bmp.size() / 2)); }},
        {"a server error", [&] {
             engine().runScript(QStringLiteral("DELETE FROM TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA;\n"
                                               "DELETE FROM TALIX_VEN.PARAMETROS;\n"
                                               "DROP TABLE TALIX_FIS.EMPRESA;\n"));
         }},
        {"no connection", [&] { database().setHandle(nullptr); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        std::unique_ptr<QImage> logo;
        EXPECT_NO_THROW(logo = LogotipoEmpresa()) << c.what;
        EXPECT_EQ(logo, nullptr) << c.what;
    }
}

// ---- value lookup

TEST_F(GlobalLibraryTest, BuscaValorSendsOneLineWithTheValueBound) {
    const QString description = QStringLiteral("SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO),1,30)");
    const QVariant found =
        BuscaValor(QStringLiteral("TALIX_FRO.EQUIPAMENTO"), description, QStringLiteral("NUMERO_PLACA"), QString(),
                   QStringLiteral("XY'Z 9"));
    EXPECT_EQ(found.toString(), QStringLiteral("TRUCK VOLVO VM"));
    EXPECT_EQ(sent().last(),
              QStringLiteral("SELECT ") + description + QStringLiteral(" FROM TALIX_FRO.EQUIPAMENTO WHERE NUMERO_PLACA = :1\r\n"));
}

TEST_F(GlobalLibraryTest, BuscaValorAnswersTheFirstColumnOfTheFirstRowOrNull) {
    struct Case {
        const char* what;
        QString table, column, key, condition;
        QVariant value;
        QVariant expected;
    };
    const QString empresa = QStringLiteral("TALIX_FIS.EMPRESA");
    const QString codigo = QStringLiteral("CODIGO_EMPRESA");
    const Case cases[] = {
        {"numeric key", QStringLiteral("TALIX_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
         QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QString(), 7, QStringLiteral("Transportes Rápidos")},
        {"two columns", empresa, QStringLiteral("RAZAO_SOCIAL, CODIGO_EMPRESA"), codigo, QString(), 2,
         QStringLiteral("Frigorífico São João S/A")},
        {"no row", empresa, QStringLiteral("RAZAO_SOCIAL"), codigo, QString(), 99, QVariant()},
        {"condition met", empresa, QStringLiteral("RAZAO_SOCIAL"), codigo, QStringLiteral("CODIGO_EMPRESA < 2"), 1,
         QStringLiteral("Comércio de Carnes Ltda")},
        {"condition not met", empresa, QStringLiteral("RAZAO_SOCIAL"), codigo, QStringLiteral("CODIGO_EMPRESA > 1"),
         1, QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant found = BuscaValor(c.table, c.column, c.key, c.condition, c.value);
        EXPECT_EQ(found.isNull(), c.expected.isNull()) << c.what;
        EXPECT_EQ(found.toString(), c.expected.toString()) << c.what;
    }
    EXPECT_TRUE(sent().last().endsWith(QStringLiteral(" = :1\r\nAND (CODIGO_EMPRESA > 1)\r\n"))) << sent().last().toStdString();
}

TEST_F(GlobalLibraryTest, BuscaValorPassesServerErrorsOnUnchanged) {
    const QString error = errorOf([] {
        BuscaValor(QStringLiteral("TALIX_FRO.NADA"), QStringLiteral("X"), QStringLiteral("Y"), QString(), 1);
    });
    EXPECT_TRUE(error.startsWith(QStringLiteral("ORA-00942"))) << error.toStdString();
}

// ---- conditional

TEST(IIf, ChoosesByTheVariantsTruth) {
    struct Case {
        QVariant condition;
        const char* expected;
    };
    const Case cases[] = {
        {true, "DESC"},  {false, "ASC"},   {QVariant(), "ASC"},         {1, "DESC"},   {-2.5, "DESC"},
        {0, "ASC"},      {QStringLiteral("0"), "ASC"}, {QStringLiteral("false"), "ASC"},
        {QString(), "ASC"}, {QStringLiteral("S"), "DESC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IIf(c.condition, QStringLiteral("DESC"), QStringLiteral("ASC")).toString(),
                  QLatin1String(c.expected))
            << c.condition.toString().toStdString();
}
