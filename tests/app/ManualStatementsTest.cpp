// The manuals say what the program does: every statement of a key or a mouse action in their
// sources names a key or action the program has, and says what it does there (a word of the
// command it runs). The program's keys are its accelerator table with the menu captions of
// their commands, and the table below of the keys and mouse actions its windows handle
// themselves. The pictures the manuals name are built, and the PDF guides are set in a
// proportional Japanese face.
#include "document/FolderPaths.h"
#include "platform/core/TextCodec.h"
#include "resources/MenuResource.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Keys and mouse actions that the page view, the input pane and the text dialogs handle
// themselves, each with the words of which a statement about it must hold one.
struct Use {
    const char* action;
    std::vector<const char*> words;   // empty: the action needs no further word
};
const Use kWindowUses[] = {
    // The page view's key handler.
    {"Esc", {"キャンセル", "中止", "やめ"}},
    {"Delete", {"削除"}},
    {"Tab", {"次の枠"}},
    {"Shift+Tab", {"前の枠"}},
    {"F2", {"文字"}},
    {"F3", {"枠作成", "枠の作成"}},
    {"F9", {"ロック"}},
    {"F11", {"最適化"}},
    {"F12", {"名前を付けて保存"}},
    {"Ctrl+F5", {"画像"}},
    {"PageUp", {"次"}},
    {"PageDown", {"前"}},
    {"End", {"終了"}},
    {"Shift+Home", {"簡易差込"}},
    {"矢印キー", {"動"}},
    // The text dialogs: Enter and Ctrl+Enter, one breaks the line and one presses OK.
    {"Enter", {"改行", "OK"}},
    {"Ctrl+Enter", {"改行", "OK"}},
    // The mouse on the page view.
    {"クリック", {}},
    {"ドラッグ", {}},
    {"ドロップ", {}},
    {"右クリック", {"メニュー", "選", "位置"}},
    {"ダブルクリック", {"文字", "複数枠選択"}},
    {"Shift+ドラッグ", {"縦", "横"}},
    {"Alt+ドラッグ", {"中心"}},
    // Ctrl at the release of a move drops a copy; any of the three at the release of a pick
    // keeps the pick going for another.
    {"Ctrl+ボタンを離す", {"コピー", "続"}},
    {"Shift+ボタンを離す", {"続"}},
    {"Alt+ボタンを離す", {"続"}},
    {"Ctrl+ドラッグ", {"コピー"}},
    // With the font list open, Ctrl and a click on a text frame give it the face shown.
    {"Ctrl+クリック", {"フォント"}},
};

QString Caption(unsigned id)
{
    for (const MenuEntry& e : Menu128())
        if (e.id == id && e.caption) {
            QString c = QString::fromUtf8(e.caption).section('\t', 0, 0);
            c.remove(QRegularExpression("\\(&.\\)$"));
            c.remove(QStringLiteral("..."));
            return c;
        }
    return QString();
}

// Every action the program has, with the words a statement about it must hold one of.
std::map<QString, QStringList> ProgramUses()
{
    std::map<QString, QStringList> uses;
    for (const Accelerator& a : Accelerators128()) {
        const QString key = QKeySequence(QString::fromLatin1(a.keys)).toString(QKeySequence::PortableText);
        const QString caption = Caption(a.id);
        if (!caption.isEmpty())
            uses[key] << caption;
    }
    for (const Use& u : kWindowUses) {
        QStringList& words = uses[QString::fromUtf8(u.action)];
        for (const char* w : u.words)
            words << QString::fromUtf8(w);
    }
    return uses;
}

// The statements of a page: each table row, and each sentence of the other text.
QStringList Statements(QString html)
{
    html.remove(QRegularExpression("<head>.*</head>", QRegularExpression::DotMatchesEverythingOption));
    html.remove(QRegularExpression("<!--.*?-->", QRegularExpression::DotMatchesEverythingOption));
    const auto text = [](QString s) {
        s.replace(QRegularExpression("<(?:/td|/th)>"), " ");
        s.remove(QRegularExpression("<[^>]*>"));
        s.replace("&lt;", "<").replace("&gt;", ">").replace("&nbsp;", " ").replace("&amp;", "&");
        return s.simplified();
    };
    QStringList out;
    const QRegularExpression row("<tr[^>]*>(.*?)</tr>", QRegularExpression::DotMatchesEverythingOption);
    for (auto m = row.globalMatch(html); m.hasNext();)
        out << text(m.next().captured(1));
    html.remove(row);
    html.replace(QRegularExpression("</?(?:p|li|ul|ol|h[1-6]|br|table|div)[^>]*>"), "\n");
    for (const QString& block : html.split('\n'))
        for (const QString& sentence : text(block).split(QString::fromUtf8("。")))
            if (!sentence.trimmed().isEmpty())
                out << sentence.trimmed();
    return out;
}

// The key and mouse actions a statement names, as the table writes them.
QStringList ActionsOf(QString s, QStringList* pLeftOver)
{
    QStringList actions;
    s.replace(QString::fromUtf8("＋"), "+");
    s.replace(QRegularExpression("\\s*\\+\\s*"), "+");
    for (const auto& [jp, key] : std::vector<std::pair<const char*, const char*>>{
             {"コントロールキー", "Ctrl"}, {"シフトキー", "Shift"}, {"エンターキー", "Enter"},
             {"Ctrlキー", "Ctrl"}, {"Shiftキー", "Shift"}, {"Altキー", "Alt"}, {"Tabキー", "Tab"}})
        s.replace(QString::fromUtf8(jp), QString::fromLatin1(key));
    // Modifiers held with a mouse action: "Ctrlを押しながらクリック", "Ctrl・Shift・Altのどれかを押
    // したままボタンを離す".
    const QRegularExpression held(QString::fromUtf8(
        "((?:Ctrl|Shift|Alt)(?:・(?:Ctrl|Shift|Alt))*)(?:のどれか|のいずれか)?を押し(?:ながら|たまま)"
        "[^。、]{0,15}?(ダブルクリック|右クリック|クリック|ドラッグ|ボタンを離す)"));
    for (auto m = held.globalMatch(s); m.hasNext();) {
        const auto match = m.next();
        for (const QString& mod : match.captured(1).split(QString::fromUtf8("・")))
            actions << mod + "+" + match.captured(2);
    }
    s.replace(held, " ");
    const QRegularExpression combo(
        "(?<![A-Za-z0-9_])((?:(?:Ctrl|Shift|Alt)\\+)*(?:Ctrl|Shift|Alt)\\+(?:F1[0-2]|F[1-9]|Del(?:ete)?|Ins(?:ert)?|"
        "Tab|Esc|Enter|Home|End|PageUp|PageDown|[A-Z])|F1[0-2]|F[1-9]|Delete|Del|Esc|Tab|PageUp|PageDown|Home|End|Enter)"
        "(?![A-Za-z0-9_])");
    for (auto m = combo.globalMatch(s); m.hasNext();) {
        QString key = m.next().captured(1);
        key.replace(QRegularExpression("\\bDel\\b"), "Delete");
        actions << key;
    }
    s.replace(combo, " ");
    const QRegularExpression mouse(QString::fromUtf8("矢印キー|ダブルクリック|右クリック|クリック|ドラッグ|ドロップ"));
    for (auto m = mouse.globalMatch(s); m.hasNext();)
        actions << m.next().captured(0);
    s.replace(mouse, " ");
    // A modifier left over is a key statement this test cannot read: it must be written plainly.
    const QRegularExpression modifier("(?<![A-Za-z])(Ctrl|Shift|Alt)(?![A-Za-z_])");
    if (pLeftOver && s.contains(modifier))
        *pLeftOver << s;
    return actions;
}

QStringList ManualSources()
{
    QDir dir(QString::fromUtf8(MANUAL_SOURCE_DIR));
    QStringList files;
    for (const QString& name : dir.entryList({"*.htm"}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

QString Read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(ManualStatements, ReaderFindsTheKeysAndMouseActionsOfAStatement)
{
    struct Case { const char* statement; const char* actions; } cases[] = {
        {"「編集」→「元に戻す」（Ctrl+Z）、やり直しは Ctrl + Y です", "Ctrl+Z|Ctrl+Y"},
        {"Ctrlを押しながらクリックすると複数の枠を選べます", "Ctrl+クリック"},
        {"Ctrl・Shift・Altのどれかを押したままボタンを離すと続きます", "Ctrl+ボタンを離す|Shift+ボタンを離す|Alt+ボタンを離す"},
        {"Shift+Tabで前の枠、Delキーで削除、F11で最適化", "Shift+Tab|Delete|F11"},
        {"枠をダブルクリックするか、ページを右クリックします", "ダブルクリック|右クリック"},
        {"差込ファイルの文字は Shift_JIS でも読めます", ""},
        {"改行はコントロールキー ＋ エンターキーにする", "Ctrl+Enter"},
    };
    for (const Case& c : cases) {
        QStringList left;
        EXPECT_EQ(ActionsOf(QString::fromUtf8(c.statement), &left).join('|'), QString::fromUtf8(c.actions)) << c.statement;
        EXPECT_TRUE(left.isEmpty()) << c.statement;
    }
    QStringList left;
    ActionsOf(QString::fromUtf8("Ctrl と一緒に使います"), &left);
    EXPECT_EQ(left.size(), 1) << "a modifier the reader cannot place is reported";
}

TEST(ManualStatements, EveryKeyAndMouseStatementNamesWhatTheProgramDoes)
{
    const std::map<QString, QStringList> uses = ProgramUses();
    const QStringList files = ManualSources();
    ASSERT_GE(files.size(), 6);
    int checked = 0;
    for (const QString& file : files) {
        const QString name = QFileInfo(file).fileName();
        for (const QString& statement : Statements(Read(file))) {
            QStringList left;
            for (const QString& action : ActionsOf(statement, &left)) {
                ++checked;
                const auto use = uses.find(action);
                if (use == uses.end()) {
                    ADD_FAILURE() << name.toStdString() << ": 「" << statement.toStdString() << "」 names "
                                  << action.toStdString() << ", which the program does not have";
                    continue;
                }
                bool said = use->second.isEmpty();
                for (const QString& word : use->second)
                    said = said || statement.contains(word);
                EXPECT_TRUE(said) << name.toStdString() << ": 「" << statement.toStdString() << "」 says "
                                  << action.toStdString() << " does what the program does not: it does "
                                  << use->second.join(" / ").toStdString();
            }
            for (const QString& l : left)
                ADD_FAILURE() << name.toStdString() << ": a key the test cannot read in 「" << l.toStdString() << "」";
        }
    }
    EXPECT_GT(checked, 20);
}

// The pictures every manual page and guide names are among those the build made.
TEST(ManualStatements, EveryPictureNamedIsBuilt)
{
    const QString folder = ToQString(GetFolderPath(0));
    ASSERT_FALSE(folder.isEmpty());
    const QRegularExpression picture("src=\"([^\"]+)\"");
    for (const QString& file : ManualSources())
        for (auto m = picture.globalMatch(Read(file)); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_GT(QFileInfo(folder + target).size(), 1000) << QFileInfo(file).fileName().toStdString() << " names "
                                                               << target.toStdString();
        }
}

// The PDF guides are set in a proportional Japanese face, never in a fixed-pitch one.
TEST(ManualStatements, GuidesAreSetInAProportionalJapaneseFace)
{
    const QString folder = ToQString(GetFolderPath(0));
    const QStringList proportional = {"IPAPGothic", "IPAPMincho", "NotoSansCJKjp", "NotoSerifCJKjp",
                                      "NotoSansCJKJP", "NotoSerifCJKJP"};
    for (const char* guide : {"sinki_touroku.pdf", "atai_yomitori.pdf", "posuta_insatu.pdf"}) {
        QProcess pdffonts;
        pdffonts.start("pdffonts", {folder + guide});
        ASSERT_TRUE(pdffonts.waitForFinished(testwait::DeadlineMs(30000))) << guide;
        ASSERT_EQ(pdffonts.exitCode(), 0) << guide;
        const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        ASSERT_GT(lines.size(), 2) << guide << ": no font";
        for (int i = 2; i < lines.size(); ++i) {
            QString font = lines[i].section(' ', 0, 0);
            font = font.mid(font.indexOf('+') + 1);   // a subset's "ABCDEF+" prefix
            bool ok = false;
            for (const QString& p : proportional)
                ok = ok || font.startsWith(p);
            EXPECT_TRUE(ok) << guide << " is set in " << font.toStdString();
        }
    }
}

} // namespace
