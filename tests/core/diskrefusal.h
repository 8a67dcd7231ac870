#pragma once
// Makes the record engine's disk refuse chosen steps while the guard lives. Permissions
// cannot stand in for it: root reads and writes past them, and CI runs as root.
#include "core/recordfilecache.h"

#include <QString>

class TDiskRefusalGuard
{
public:
    explicit TDiskRefusalGuard(TDiskRefusal refusal)
    {
        TRecordFileCache::Instance().SetDiskRefusal(std::move(refusal));
    }
    // Refuses `step` for every path that starts with `prefix` (a file, or a folder with "/").
    TDiskRefusalGuard(TDiskStep step, const QString& prefix)
        : TDiskRefusalGuard([step, prefix](TDiskStep s, const QString& path) {
              return s == step && path.startsWith(prefix);
          })
    {
    }
    ~TDiskRefusalGuard() { TRecordFileCache::Instance().SetDiskRefusal({}); }
    TDiskRefusalGuard(const TDiskRefusalGuard&) = delete;
    TDiskRefusalGuard& operator=(const TDiskRefusalGuard&) = delete;
};
