#pragma once

// The built-in passages every catalogue test is cut from: an English and a Hindi sample on typing
// practice, the opening of the Hindi sample in Kruti Dev, and one stenography passage per
// language. Read from ":/passages/" at first use.

#include <QString>

namespace lekhora::typing {

struct CataloguePassages {
    QString englishSample;       // 330 words
    QString hindiSample;         // 84 words, Unicode NFC
    QString krutiDevSample;      // 21 words: the first two sentences of the Hindi sample in Kruti Dev
    QString englishStenography;  // 45 words
    QString hindiStenography;    // 48 words, Unicode NFC
};

const CataloguePassages& cataloguePassages();

} // namespace lekhora::typing
