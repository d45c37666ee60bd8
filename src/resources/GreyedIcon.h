// A button picture that looks greyed when its button is: Qt's own disabled rendering keeps the
// picture opaque and only shifts its colours, so a pale picture (the theme's コピー) looks the
// same either way. Disabled, this one is the picture in grey at a third of its strength.
#pragma once

class QIcon;

QIcon WithGreyedLook(const QIcon& icon);
