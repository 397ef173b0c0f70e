#include "PluginFixture.h"

#include <dlfcn.h>
#include <vector>

QString SessionView::Fact(const QString& key) const {
    const QString prefix = key + QStringLiteral(": ");
    for (const QString& line : text.split(u'\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QStringLiteral("<no line '%1'>").arg(key);
}

QTemporaryDir* PluginTest::folder_ = nullptr;

QString PluginTest::DatabasePath() { return folder_->filePath(QStringLiteral("demo.db")); }

void PluginTest::SetUpTestSuite() {
    folder_ = new QTemporaryDir();
    TestSettings::Install(folder_->path(), DatabasePath());
    TestSettings::CreateDatabase(DatabasePath());
}

void PluginTest::TearDownTestSuite() { delete std::exchange(folder_, nullptr); }

template <class F>
static F Resolve(void* library, const char* name) {
    void* symbol = dlsym(library, name);
    EXPECT_NE(symbol, nullptr) << "the plug-in lacks the export " << name;
    return reinterpret_cast<F>(symbol);
}

void PluginTest::SetUp() {
    erpdb::EngineOptions options;
    options.path = DatabasePath();
    host_ = erpdb::EmbeddedConnection::open(options);
    Exec(QStringLiteral("delete talix.talix_session"));
    library_ = dlopen(TALIX_PLUGIN_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library_, nullptr) << dlerror();
    dbSync_ = Resolve<DBSyncFunction>(library_, "DBSync");
    openScreen_ = Resolve<ExFormFunction>(library_, "Ex_F_AfericaoTemperaturaVeicular");
    libExit_ = Resolve<LibExitFunction>(library_, "LibExit");
    report_ = Resolve<SessionReportFunction>(library_, "TalixSessionReport");
}

void* PluginTest::Symbol(const char* name) const {
    void* symbol = dlsym(library_, name);
    EXPECT_NE(symbol, nullptr) << "the plug-in lacks the export " << name;
    return symbol;
}

void PluginTest::TearDown() {
    if (library_) {
        libExit_();
        dlclose(library_);
        void* stillLoaded = dlopen(TALIX_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD);
        EXPECT_EQ(stillLoaded, nullptr) << "the plug-in stayed loaded after dlclose, so the next test would not start it afresh";
        if (stillLoaded)
            dlclose(stillLoaded);
    }
    host_.reset();
    GuiTest::TearDown();
}

void PluginTest::Exec(const QString& sql, const QVariantList& binds) {
    const auto statement = host_->prepare(sql);
    for (qsizetype i = 0; i < binds.size(); ++i)
        statement->bind(QString::number(i + 1), binds[i]);
    statement->execute();
}

QVariant PluginTest::Scalar(const QString& sql) {
    const auto statement = host_->prepare(sql);
    statement->execute();
    return statement->next() ? statement->value(0) : QVariant();
}

void PluginTest::AddHandOffRow(const QString& name, const QString& value, double order) {
    Exec(QStringLiteral("insert into talix.talix_session (name, c_value, n_value) values (:1, :2, :3)"), {name, value, order});
}

SessionView PluginTest::Report() const {
    std::vector<char> buffer(report_(nullptr, 0) + 1);
    report_(buffer.data(), buffer.size());
    SessionView view{QString::fromUtf8(buffer.data()), {}};
    for (const QString& line : view.text.split(u'\n'))
        if (line.startsWith(QStringLiteral("  ")))
            view.params << line.mid(2);
    return view;
}
