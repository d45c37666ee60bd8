#include "resources/ToolbarResource.h"

#include "resources/GreyedIcon.h"

#include <QIcon>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <map>

const std::vector<ToolbarButton>& Toolbar128()
{
    static const std::vector<ToolbarButton> buttons = {
        {57600, "新規ファイル"},
        {57601, "開く"},
        {57603, "保存"},
        {0, nullptr},
        {57643, "元に戻す"},
        {57644, "やり直す"},
        {0, nullptr},
        {33027, "ドラッグ範囲に一部でも含まれ、条件に合致する枠をすべて選択"},
        {32848, "削除"},
        {57634, "コピー"},
        {57637, "貼り付け"},
        {0, nullptr},
        {57607, "印刷"},
        {57664, "バージョン情報"},
        {0, nullptr},
        {33014, "選択している枠を一時的なレイアウト範囲に設定、設定中なら解除"},
        {32847, "幅と長さ一杯"},
        {32833, "幅一杯"},
        {32842, "幅一杯の1/2"},
        {32843, "幅一杯の1/3"},
        {32844, "長さ一杯"},
        {32845, "長さ一杯の1/2"},
        {32846, "長さ一杯の1/3"},
        {0, nullptr},
        {32841, "左右上下中央に移動"},
        {32834, "左端に移動"},
        {32835, "左右中央に移動"},
        {32836, "右端に移動"},
        {32837, "上端に移動"},
        {32838, "上下中央に移動"},
        {32839, "下端に移動"},
    };
    return buttons;
}

// Q_INIT_RESOURCE declares the resource's initialiser: it must stand outside any namespace.
static void InitToolbarResourceFile()
{
    Q_INIT_RESOURCE(toolbar);
}

namespace {

// Each button's picture: the standard theme icon where one names the command, and the
// program's own drawing (resource ":/toolbar/<name>.svg"), which stands in when the theme has none.
struct ButtonPicture {
    const char* theme;  // freedesktop icon name, nullptr for the program's own commands
    const char* own;    // file name in the toolbar resources, without ".svg"
};

const std::map<unsigned, ButtonPicture>& ButtonPictures()
{
    static const std::map<unsigned, ButtonPicture> pictures = {
        {57600, {"document-new", "new"}},
        {57601, {"document-open", "open"}},
        {57603, {"document-save", "save"}},
        {57643, {"edit-undo", "undo"}},
        {57644, {"edit-redo", "redo"}},
        {33027, {nullptr, "select"}},
        {32848, {"edit-delete", "delete"}},
        {57634, {"edit-copy", "copy"}},
        {57637, {"edit-paste", "paste"}},
        {57607, {"document-print", "print"}},
        {57664, {"help-about", "about"}},
        {33014, {nullptr, "range"}},
        {32847, {nullptr, "fit-both"}},
        {32833, {nullptr, "fit-width"}},
        {32842, {nullptr, "fit-width-half"}},
        {32843, {nullptr, "fit-width-third"}},
        {32844, {nullptr, "fit-length"}},
        {32845, {nullptr, "fit-length-half"}},
        {32846, {nullptr, "fit-length-third"}},
        {32841, {nullptr, "move-center"}},
        {32834, {nullptr, "move-left"}},
        {32835, {nullptr, "move-hcenter"}},
        {32836, {nullptr, "move-right"}},
        {32837, {nullptr, "move-top"}},
        {32838, {nullptr, "move-vcenter"}},
        {32839, {nullptr, "move-bottom"}},
    };
    return pictures;
}

void InitToolbarResources()
{
    static const bool done = [] {
        InitToolbarResourceFile();
        // Without a desktop's own theme the standard theme that the set-up script installs is
        // used; a desktop's theme stays.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QStringLiteral("Adwaita"));
        // Platforms without a desktop (offscreen) search no system folder for themes.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString& dir : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                            QStringLiteral("icons"),
                                                            QStandardPaths::LocateDirectory))
            if (!paths.contains(dir))
                paths << dir;
        QIcon::setThemeSearchPaths(paths);
        return true;
    }();
    (void)done;
}

} // namespace

QString ToolbarOwnIconPath(unsigned id)
{
    const auto it = ButtonPictures().find(id);
    return it == ButtonPictures().end() ? QString()
                                        : QStringLiteral(":/toolbar/%1.svg").arg(QLatin1String(it->second.own));
}

QIcon ToolbarIcon(unsigned id)
{
    InitToolbarResources();
    const auto it = ButtonPictures().find(id);
    if (it == ButtonPictures().end())
        return QIcon();
    if (it->second.theme && QIcon::hasThemeIcon(QLatin1String(it->second.theme)))
        return WithGreyedLook(QIcon::fromTheme(QLatin1String(it->second.theme)));
    return WithGreyedLook(QIcon(ToolbarOwnIconPath(id)));
}
