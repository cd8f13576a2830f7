#pragma once
// A TCP client for tests of the address check: names resolve from a table,
// and nothing ever reaches a network (every connection is refused).
// Installs itself for its lifetime.

#include "platform/tcpclient.h"

#include <QMap>
#include <QStringList>

namespace qov::test {

class TableResolver final : public platform::TcpClient {
public:
    TableResolver() { platform::setTcpClient(this); }
    ~TableResolver() override { platform::setTcpClient(nullptr); }
    TableResolver(const TableResolver &) = delete;
    TableResolver &operator=(const TableResolver &) = delete;

    QMap<QString, std::uint32_t> names;  // first part in the highest byte
    QStringList asked;

    int attach() override { return 0; }
    void release() override {}
    bool isAttached() const override { return true; }
    int connectTo(const QString &, int, int) override { return platform::tcp::NotReachable; }
    int putData(int, const QByteArray &, int) override { return platform::tcp::BadHandle; }
    int awaitData(int, int) override { return platform::tcp::BadHandle; }
    int getData(int, QByteArray &, int) override { return platform::tcp::BadHandle; }
    int close(int) override { return platform::tcp::BadHandle; }
    std::uint32_t resolve(const QString &hostName) override
    {
        asked.append(hostName);
        return names.value(hostName, 0);
    }
};

}  // namespace qov::test
