// Arbitrary bytes as a whole project file through the open dispatcher and
// every reader it knows, the readers of versions 10, 11 and 12 and of the
// oldest files (8.00 to 9.20) among them.

#include "core/projectdata.h"
#include "fuzzsupport.h"
#include "projectfile/opendispatch.h"
#include "projectfile/reader_11_12.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qov;
    fuzz::Environment &env = fuzz::environment();
    static ProjectData pd;
    static const bool connected = [] {
        setFileReader(FileReader::V11, &open_11_00);
        setFileReader(FileReader::V12, &open_12_00);
        return true;
    }();
    (void)connected;

    const QString path = env.dir.filePath(QStringLiteral("fuzz.qovnet"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    pd.ProjectPath = path;
    pd.ShowLoadProgress = 2;
    open_file(pd);
    return 0;
}
