#pragma once
// A TCP client that only resolves names, from a table filled by the test:
// the address check of the Master's and the cameras' windows uses nothing
// else of the client, and no test reaches a network. Installs itself.

#include "platform/tcpclient.h"

#include <QMap>
#include <QStringList>

namespace qov::test {

class NameTable final : public platform::TcpClient {
public:
    NameTable() { platform::setTcpClient(this); }
    ~NameTable() override { platform::setTcpClient(nullptr); }
    NameTable(const NameTable &) = delete;
    NameTable &operator=(const NameTable &) = delete;

    QMap<QString, std::uint32_t> names;  // first part in the highest byte
    QStringList asked;                   // every name looked up, in order

    int attach() override { return 0; }
    void release() override {}
    bool isAttached() const override { return true; }
    using TcpClient::connectTo;
    using TcpClient::putData;
    using TcpClient::resolve;
    int connectTo(const QString &, int, int, const platform::WaitPump &) override
    {
        return platform::tcp::NotReachable;
    }
    int putData(int, const QByteArray &, int, const platform::WaitPump &) override
    {
        return platform::tcp::BadHandle;
    }
    int awaitData(int, int) override { return platform::tcp::BadHandle; }
    int getData(int, QByteArray &, int) override { return platform::tcp::BadHandle; }
    int close(int) override { return platform::tcp::BadHandle; }
    std::uint32_t resolve(const QString &hostName, int, const platform::WaitPump &) override
    {
        asked.append(hostName);
        return names.value(hostName, 0);
    }
};

}  // namespace qov::test
