/*
 * Reduces one source's cells across a family of action matrices to a short string of letters.
 * actionSummary walks a fixed letter order and asks hasKind for each requested letter; hasKind
 * picks the table, and the scan ends at the first cell that counts. Nothing is cached, so the
 * result follows the tables as they are at each call.
 */
#include "core/actionsummary.h"

#include "core/matrix.h"
#include "core/projectdata.h"

namespace qov {

namespace {

bool anyNonZeroInPlane(const ActionMatrix *m, int source, int plane)
{
    // Only the upper bound of plane is tested; the calls here pass plane 0.
    if (!m || source < 0 || source >= m->sources() || plane >= m->planes())
        return false;
    for (int t = 0; t < m->targets(); ++t) {
        if (m->cell(source, t, plane) != 0)
            return true;
    }
    return false;
}

bool anyPositive(const ActionMatrix *m, int source)
{
    if (!m || source < 0 || source >= m->sources())
        return false;
    const std::int16_t *row = m->row(source);
    for (std::size_t i = 0; i < m->rowSize(); ++i) {
        if (row[i] > 0)
            return true;
    }
    return false;
}

bool hasKind(const ProjectData &data, QStringView sourceWord, int source, QChar letter)
{
    switch (letter.unicode()) {
    case 'O':
        return anyNonZeroInPlane(data.matrix(sourceWord, u"Switch"), source, 0) ||
               anyNonZeroInPlane(data.matrix(sourceWord, u"TASwitch"), source, 0);
    case 'D':
        return anyPositive(data.matrix(sourceWord, u"Dimmer"), source);
    case 'T':
        return anyNonZeroInPlane(data.matrix(sourceWord, u"Timer"), source, 0);
    case 'F':
        return anyNonZeroInPlane(data.matrix(sourceWord, u"Template"), source, 0);
    case 'A':
        return anyNonZeroInPlane(data.matrix(sourceWord, u"Upnp"), source, 0);
    case 'U':
        return anyNonZeroInPlane(data.matrix(sourceWord, u"MSA"), source, 0);
    default:
        return false;
    }
}

}  // namespace

QString actionSummary(const ProjectData &data, QStringView sourceWord, int source, QStringView letters)
{
    QString result;
    // Walking the fixed order instead of the request makes "TO" come out as "OT", and a letter
    // given twice appears once.
    for (QChar c : QStringView(u"ODTFAU")) {
        if (letters.contains(c) && hasKind(data, sourceWord, source, c))
            result += c;
    }
    return result;
}

}  // namespace qov
