/*
 * Scans an address once from left to right, keeping the value and digit count of the current part,
 * and refuses it at the first character that breaks the form.
 */
#include "AddressCheck.h"

namespace zol {
namespace {

constexpr qsizetype kShortest = 6;
constexpr qsizetype kLongest = 15;
constexpr int kPartMaximum = 255;
constexpr int kPartDigits = 3;
constexpr int kDots = 3;

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

bool isGoodAddress(const QString& ip) {
    const qsizetype n = ip.size();
    // Empty text must stop here, before front() reads a character.
    if (n > kLongest || n < kShortest)
        return false;
    if (ip.front() == u'.')
        return false;
    if (ip == u"0.0.0.0")
        return false;

    int dots = 0;
    int partValue = 0;
    int partDigits = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = ip[i];
        if (c == u'.') {
            ++dots;
            // Looking one character ahead refuses empty parts and a closing dot: "1..2.3.4" fails
            // at its first dot.
            if (i + 1 >= n || !IsDigit(ip[i + 1]))
                return false;
            partValue = 0;
            partDigits = 0;
        } else if (IsDigit(c)) {
            partValue = partValue * 10 + (c.unicode() - u'0');
            ++partDigits;
            if (partValue > kPartMaximum || partDigits > kPartDigits)
                return false;
        } else {
            return false;
        }
    }
    return dots == kDots;
}

} // namespace zol
