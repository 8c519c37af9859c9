#pragma once
// Named countdowns in seconds: an offer's "not again so soon" timer or a bonus still running. They
// live only in memory, so every offer is free again after a restart. The table counts in whole
// steps of one second; a step that comes late drops the excess, so it runs a little slow.
#include <concepts>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/Enums.h"

namespace Marova {

template <class E>
concept ADKeyPart = std::is_enum_v<E>;

class CooldownTable {
public:
    float m_interval = 1.0f;

    void SetCD(std::string_view key, float cd);
    // Seconds left; 0 without a record.
    float GetRemainCD(std::string_view key) const;
    // No record, or its value has run out.
    bool IsCDAvailable(std::string_view key) const;
    bool IsCountingDown(std::string_view key) const { return !IsCDAvailable(key); }
    void Clear();
    size_t Count() const { return cd_record_dict.size(); }

    // Adds the frame's seconds; every full interval takes exactly one second off each record and
    // removes those that reach zero (their keys are in ExpiredKeys until the next step).
    void RefreshCD(float elapseSeconds);
    const std::vector<std::string>& ExpiredKeys() const { return tmp_list; }

    // The parts' member names joined by "_": (AD_Supply_Dock, FarmDock1) → "AD_Supply_Dock_FarmDock1".
    template <ADKeyPart... E>
    static std::string CombineADKey(E... enumIds) {
        std::string out;
        CombineADKey(out, enumIds...);
        return out;
    }
    // The same into a given builder (cleared first), so a caller can keep its capacity.
    template <ADKeyPart... E>
    static std::string& CombineADKey(std::string& builder, E... enumIds) {
        builder.clear();
        (AppendPart(builder, EnumToString(enumIds)), ...);
        return builder;
    }

    template <ADKeyPart... E>
    bool IsMarovaADAready(E... enumIds) {
        return IsCDAvailable(CombineADKey(tmp_str_build, enumIds...));
    }

private:
    static void AppendPart(std::string& builder, std::string_view part) {
        if (!builder.empty()) builder += '_';
        builder += part;
    }

    std::map<std::string, float, std::less<>> cd_record_dict;
    float m_refreshTS = 0;
    std::vector<std::string> tmp_list;
    std::string tmp_str_build;
};

}  // namespace Marova
