/*
 * Keeps a fixed prefix in one buffer and rewrites the digits after it; a returned view holds its
 * text only until the next call.
 */
#include "SavingStatus.h"

#include <iterator>

SavingStatus::SavingStatus() : text_(QStringLiteral("Baza: Zapisuję Pozycja: ")), prefix_(text_.size())
{
    text_.reserve(prefix_ + 12);
}

QStringView SavingStatus::at(int pozycja)
{
    text_.truncate(prefix_);
    char16_t digits[12];
    char16_t* first = std::end(digits);
    // Digits are filled in from the back; testing afterwards gives 0 its one digit.
    do {
        *--first = static_cast<char16_t>(u'0' + pozycja % 10);
        pozycja /= 10;
    } while (pozycja > 0);
    text_.append(QStringView(first, std::end(digits)));
    return text_;
}
