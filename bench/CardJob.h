// The card job that the merge print is measured by: ten business cards of 91 × 55 mm on an A4
// sheet with a logo, a static company line, three merged text fields in Mincho and Gothic and a
// rule; the records come from a merge data file read with ReadMergeFile, and the job prints
// through PrintDocument to one PDF file.
#pragma once

#include "document/DravinelDoc.h"
#include "document/Frames.h"
#include "merge/MergeDataFile.h"
#include "platform/core/TextCodec.h"
#include "platform/gui/PrinterBackend.h"
#include "view/DravinelView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>

#include <memory>
#include <string>

namespace cardjob {

// A small PNG logo in folder.
inline QString WriteLogo(const QString& folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("logo.png"));
    if (!QFile::exists(path)) {
        QImage logo(48, 48, QImage::Format_RGB32);
        logo.fill(qRgb(0, 0, 128));
        for (int i = 0; i < 48; ++i)
            logo.setPixel(i, 47 - i, qRgb(255, 200, 0));
        logo.save(path);
    }
    return path;
}

// The merge data file of n records: name, a two-line address, phone.
inline CString WriteRecords(const QString& folder, int nRecords)
{
    const CString path = FromQString(QDir(folder).filePath(QStringLiteral("cards%1.zxt").arg(nRecords)));
    const CString names[] = {J("山田　太郎"), J("佐藤　花子"), J("鈴木　一郎"), J("高橋　ソノ子")};
    const CString towns[] = {J("東京都千代田区丸の内１－２－３\r\n丸の内ビル１２階"),
                             J("大阪府大阪市北区梅田２－４－９\r\nブリーゼタワー８階"),
                             J("愛知県名古屋市中村区名駅１－１\r\nＪＰタワー２３階")};
    CStringArray cells;
    for (int r = 1; r <= nRecords; ++r) {
        cells.Add(names[r % 4] + CString(std::to_string(r).c_str()));
        cells.Add(towns[r % 3]);
        CString phone;
        phone.Format("TEL 03-%04d-%04d", r % 10000, (r * 7) % 10000);
        cells.Add(phone);
    }
    MergeDataFile::Write(path, FALSE, 3, cells);
    return path;
}

inline CHText* Text(CDravinelDoc& doc, RECT rc, const char* utf8, const char* face, int nLineCount)
{
    auto* f = new CHText;
    f->m_rcFrame = rc;
    f->m_strText = J(utf8);
    f->m_strFontName = J(face);
    f->m_iTextLayout = 1;   // horizontal
    f->m_iLineCountCode = nLineCount;
    doc.m_paFrames.Add(f);
    return f;
}

// The document and its view, set up as the user leaves them before printing.
struct Job {
    CDravinelDoc doc;
    CDravinelView view{&doc};

    explicit Job(const QString& logo)
    {
        view.m_iScreenDpi = 96;
        doc.m_iPaperCode = 1001;
        doc.m_iPaperWidth = 4961;
        doc.m_iPaperLength = 7016;
        doc.m_iOrientation = 1;
        doc.m_iScale = 1000;
        doc.m_iScalePreset = 14;
        view.m_nCardCols = 2;
        view.m_nCardRows = 5;
        view.m_iCardWidth = 2150;
        view.m_iCardLength = 1299;
        view.m_iCardLeft = 331;
        view.m_iCardRight = 330;
        view.m_iCardTop = 260;
        view.m_iCardBottom = 261;
        view.m_nEndPosition = 10;

        auto* img = new CHImage;
        img->m_rcFrame = RECT{120, 120, 520, 520};
        img->m_strImagePath = FromQString(logo);
        doc.m_paFrames.Add(img);
        Text(doc, RECT{600, 140, 3300, 400}, "株式会社ルポカ商事　営業部", "ＭＳ ゴシック", 561)->m_crText = RGB(0, 0, 128);
        CHText* name = Text(doc, RECT{300, 560, 3300, 1000}, "氏名", "ＭＳ 明朝", 221);
        name->m_iMergeCode = 11;
        name->m_iTextLayout = 11;   // centred
        Text(doc, RECT{300, 1200, 3300, 1650}, "住所", "ＭＳ ゴシック", 561)->m_iMergeCode = 21;
        Text(doc, RECT{300, 1700, 3300, 1880}, "電話", "ＭＳ ゴシック", 561)->m_iMergeCode = 31;
        CHText* rule = Text(doc, RECT{300, 1080, 3300, 1087}, "", "ＭＳ ゴシック", 0);   // 0.18 mm
        rule->m_bFill = 1;
        rule->m_crFill = RGB(0, 0, 128);
    }

    // Reads the records and prints every one of them to pdf; the number of pages, 0 on failure.
    int Print(const CString& strRecords, const QString& pdf)
    {
        doc.m_strMergeFile = strRecords;
        if (doc.ReadMergeFile(TRUE) != 0)
            return 0;
        view.m_nMergeRecord = 1;
        view.m_nMergeLastRecord = 0;
        const int records = view.GetMergeRecordCount();
        if (!view.PrintDocument(pdf))
            return 0;
        return (records + 9) / 10;
    }
};

} // namespace cardjob
