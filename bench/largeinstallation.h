#pragma once
// The large installation a benchmark program opens its windows on, built
// once per program and seed (building it takes longer than what is
// measured).

#include "core/projectdata.h"
#include "support/projectbuilder.h"

#include <cstdint>
#include <map>
#include <memory>

namespace qov::bench {

inline ProjectData &largeInstallation(const test::ProjectShape &shape, std::uint64_t seed)
{
    static std::map<std::uint64_t, std::unique_ptr<ProjectData>> built;
    std::unique_ptr<ProjectData> &data = built[seed];
    if (!data) {
        data = std::make_unique<ProjectData>();
        test::buildProject(*data, shape, seed);
    }
    return *data;
}

}  // namespace qov::bench
