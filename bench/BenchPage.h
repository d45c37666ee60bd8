// What the drawing benchmarks share: an A4 page, a small logo image, the dense page of 200
// decorated text frames and 10 images, the process's peak memory, and a main under Qt.
#pragma once

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "platform/core/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace benchpage {

// A temporary folder for the run's files.
inline QTemporaryDir& Folder()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString LogoPath()
{
    const QString path = Folder().filePath(QStringLiteral("logo.png"));
    if (!QFile::exists(path)) {
        QImage logo(64, 64, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        for (int i = 0; i < 64; ++i)
            logo.setPixel(i, i, qRgb(255, 255, 0));
        logo.save(path);
    }
    return path;
}

inline CHText* AddText(CDravinelDoc& doc, RECT rc, const char* utf8)
{
    auto* f = new CHText;
    f->m_rcFrame = rc;
    f->m_strText = J(utf8);
    f->m_strFontName = J("ＭＳ 明朝");
    doc.m_paFrames.Add(f);
    return f;
}

inline void AddImage(CDravinelDoc& doc, RECT rc)
{
    auto* f = new CHImage;
    f->m_rcFrame = rc;
    f->m_strImagePath = FromQString(LogoPath());
    f->m_iLineCode = 1021;   // border on, 102 pixels wide (digits 2-4)
    doc.m_paFrames.Add(f);
}

inline void SetA4(CDravinelDoc& doc)
{
    doc.m_iPaperCode = 9;
    doc.m_iPaperWidth = 4961;
    doc.m_iPaperLength = 7016;
    doc.m_iOrientation = 1;
    doc.m_iScale = 1000;
    doc.m_iScalePreset = 14;
    doc.m_bNoLayoutRange = 1;
}

// 200 text frames in a 10 × 20 grid with mixed layouts and decorations, and a row of 10 images.
inline void FillDensePage(CDravinelDoc& doc)
{
    const char* texts[] = {"見出しの文字", "ABC 123", "縦書きの本文\r\nです", "住所　東京都", "ｶﾀｶﾅとかな"};
    for (int i = 0; i < 200; ++i) {
        const int x = (i % 10) * 780, y = (i / 10) * 550;
        CHText* f = AddText(doc, RECT{x + 20, y + 20, x + 760, y + 520}, texts[i % 5]);
        f->m_iTextLayout = i % 3 == 0 ? 2 : 10;
        f->m_bUnderline = i % 2;
        f->m_iUnderlineCode = 2001;
        f->m_bBack = i % 4 == 0;
        f->m_crBack = RGB(255, 240, 200);
        f->m_bBox = i % 5 == 0;
        f->m_iBoxCode = 1001;
        f->m_bLine = i % 3 == 1;
        f->m_iLineCode = 1;
        f->m_bStrikeout = i % 7 == 0;
        f->m_iStrikeoutCode = 1;
    }
    for (int i = 0; i < 10; ++i)
        AddImage(doc, RECT{i * 780 + 40, 10000, i * 780 + 700, 10600});
}

inline long PeakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// The benchmarks' main: an application on the offscreen platform unless another is asked for.
inline int RunUnderQt(int argc, char** argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchpage
