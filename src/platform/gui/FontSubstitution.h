// Face names: the Windows faces that documents and settings name ("ＭＳ 明朝", ...) keep their
// names and are drawn with installed Japanese faces; the installed faces for the font lists.
#pragma once

#include "platform/core/Arrays.h"
#include "platform/core/CString.h"

#include <QString>
#include <QStringList>

// The installed families that draw a face, best first. A Windows face gives its stand-ins; an
// installed face gives itself; the list always ends with Japanese faces, so characters the face
// lacks are drawn by a Japanese face, never by a Latin fallback. A leading "@" is ignored.
QStringList SubstituteFace(const CString& strFace);
QStringList SubstituteFace(const QString& face);

// The installed families are looked up once; a change of the application's fonts asks again
// (RefreshFontSubstitution), and the generation counts those changes: fonts and layouts made
// in an older generation are made again.
int FontSubstitutionGeneration();
void RefreshFontSubstitution();

// True for the Windows faces of the table, whose stand-ins keep the Windows faces' cell: one em,
// the ideographic em box (so text fitted to frames lays out as it did with those faces).
bool IsWindowsFace(const QString& face);

// The Japanese family that draws the characters a face lacks (Mincho for serif faces).
QString JapaneseFallbackFamily(const QString& face);

// True when the face name asks for vertical writing.
bool IsVerticalFace(const CString& strFace);

// Face names for the font lists, in code page 932: the substituted Windows faces, then every
// installed family (only those that write Japanese when bJapaneseOnly); with bVertical each
// Japanese face is followed by its "@" form, as the Windows enumeration lists them. Names that
// code page 932 cannot hold are left out.
CStringArray EnumFontFaceNames(bool bJapaneseOnly, bool bVertical = false);
