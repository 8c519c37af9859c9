/*
 * Keeps countdowns by key in a map: SetCD writes them, RefreshCD lowers and removes them, and the
 * queries treat a key without a record as free.
 */
#include "game/actions/CooldownTable.h"

namespace Marova {

void CooldownTable::SetCD(std::string_view key, float cd) {
    auto it = cd_record_dict.find(key);
    if (it != cd_record_dict.end())
        it->second = cd;
    else
        cd_record_dict.emplace(std::string(key), cd);
}

float CooldownTable::GetRemainCD(std::string_view key) const {
    auto it = cd_record_dict.find(key);
    return it == cd_record_dict.end() ? 0.0f : it->second;
}

bool CooldownTable::IsCDAvailable(std::string_view key) const {
    auto it = cd_record_dict.find(key);
    return it == cd_record_dict.end() || it->second <= 0;
}

void CooldownTable::Clear() {
    cd_record_dict.clear();
    tmp_list.clear();
    m_refreshTS = 0;
}

void CooldownTable::RefreshCD(float elapseSeconds) {
    m_refreshTS += elapseSeconds;
    if (m_refreshTS < m_interval) return;
    m_refreshTS = 0;
    if (cd_record_dict.empty()) return;
    tmp_list.clear();
    for (auto it = cd_record_dict.begin(); it != cd_record_dict.end();) {
        it->second -= 1;
        // A countdown set to 2.5 goes to 1.5, 0.5 and -0.5, so it expires on the third step.
        if (it->second <= 0) {
            // The key is copied out before erase destroys the record that owns it.
            tmp_list.push_back(it->first);
            it = cd_record_dict.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Marova
