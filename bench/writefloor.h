#pragma once
// The floor of generating a document (the Master descriptor, the Web-App
// descriptor): writing the same bytes, its lines appended one by one to a
// byte array that has room for all of them, as the generators reserve
// theirs, so the floor does not pay for growing a buffer either.

#include <QByteArray>
#include <QList>
#include <benchmark/benchmark.h>

namespace qov::bench {

struct DocumentLines {
    QList<QByteArray> lines;  // each with its CR LF
    qsizetype bytes = 0;
};

inline DocumentLines linesOf(const QByteArray &document)
{
    DocumentLines d;
    d.bytes = document.size();
    qsizetype start = 0;
    while (start < document.size()) {
        const qsizetype end = document.indexOf("\r\n", start);
        const qsizetype next = end < 0 ? document.size() : end + 2;
        d.lines.append(document.mid(start, next - start));
        start = next;
    }
    return d;
}

inline void writeLinesFloor(benchmark::State &state, const DocumentLines &document)
{
    for (auto _ : state) {
        QByteArray out;
        out.reserve(document.bytes);
        for (const QByteArray &line : document.lines)
            out.append(line);
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(state.iterations() * document.bytes);
}

}  // namespace qov::bench
