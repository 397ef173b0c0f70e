#include "platform/ui/Localizer.h"

#include "platform/core/Exception.h"

#include <QFile>

namespace {

struct TranslationFile {
    QStringList languages;
    QList<QHash<QString, QString>> texts;
};

[[noreturn]] void RaiseBadLine(const QString& fileName, int lineNumber) {
    throw Exception(QStringLiteral("%1, line %2: not a language section nor a key=text line").arg(fileName).arg(lineNumber));
}

bool IsSection(const QString& line) { return line.size() > 2 && line.startsWith(u'[') && line.endsWith(u']'); }

bool IsIgnored(const QString& line) { return line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'); }

// Reads the sections in file order; QSettings would sort them, and the order is what a
// language index counts.
TranslationFile Parse(const QString& fileName, const QString& content) {
    TranslationFile file;
    const QStringList lines = content.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (IsIgnored(line))
            continue;
        if (IsSection(line)) {
            file.languages.append(line.mid(1, line.size() - 2).trimmed());
            file.texts.append(QHash<QString, QString>());
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0 || file.texts.isEmpty())
            RaiseBadLine(fileName, i + 1);
        file.texts.last().insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return file;
}

}  // namespace

TcxLocalizer::TcxLocalizer(QObject* owner) : QObject(owner) {}

void TcxLocalizer::LoadFromFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Cannot read %1: %2").arg(fileName, file.errorString()));
    TranslationFile parsed = Parse(fileName, QString::fromUtf8(file.readAll()));
    languageNames_ = std::move(parsed.languages);
    translations_ = std::move(parsed.texts);
    languageIndex_ = -1;
}

void TcxLocalizer::SetLanguageIndex(int index) {
    if (index < 0 || index >= translations_.size())
        throw Exception(QStringLiteral("The translations hold no language number %1").arg(index));
    languageIndex_ = index;
}

QString TcxLocalizer::Translate(const QString& key, const QString& builtInText) const {
    if (!active_ || languageIndex_ < 0)
        return builtInText;
    return translations_[languageIndex_].value(key, builtInText);
}
