#pragma once
// Key strings of the preference store. The values are the saved data's names: never change one,
// or players lose what was stored under it.
#include <string>

namespace Pluginss {

struct PrefKeys {
    static inline const std::string FIRST_TIME_KEY = "QVXFSTME";
    static inline const std::string TIME_STAMP_KEY = "QVXTS";
    static inline const std::string MONEY_KEY = "Coins";
    static inline const std::string XP_POINTS_KEY = "sajdlji2j29a";
    static inline const std::string CURRENT_USER_NAME_KEY = "QVXCCUSER";
    static inline const std::string CURRENT_USER_ID_KEY = "QVXCCUID";
    static inline const std::string CURRENT_TRUCK_KEY = "sdnjasdw";
    static inline const std::string CURRENT_MISSION_KEY = "cmcmcmascajs8";
    static inline const std::string TOTAL_DRIVEN_KEY = "DASDWGGGW";
    static inline const std::string ST_SOUNDS_KEY = "QVXSTSND";
    static inline const std::string ST_MUSIC_KEY = "QVXSTMCSK";
    static inline const std::string ST_VOLUME_KEY = "QVXSTVLMK";
    static inline const std::string ST_QUALITY_KEY = "QVXQLTYK";
    static inline const std::string ST_RESOLUTION_KEY = "QVXSRCRSLK";
    static inline const std::string ST_STAY_AWAKE_KEY = "QVXSTSTYAWK";
    static inline const std::string ST_TARGET_FPS_KEY = "QVXTRGFPSK";
    static inline const std::string ST_SHOW_FPS_KEY = "QVXSHFPSOSRC";
};

}  // namespace Pluginss
