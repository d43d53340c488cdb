#pragma once
// Key strings of the preference store for balances, the player and the settings. As with
// PrefKeys, the values are saved data's names and never change.
#include <string>

namespace Pluginss {

struct PrefKeysManager {
    static inline const std::string ASSET_XP_KEY = "VCAKLJCW8S";
    static inline const std::string ASSET_MONEY_KEY = "CANKLSN8";
    static inline const std::string ASSET_DIAMONDS_KEY = "CAMSCBNI9";
    static inline const std::string ASSET_COINS_KEY = "ASCNKASC83";
    static inline const std::string ASSET_BUNDLES_KEY = "CXCZFDF35S";
    static inline const std::string ASSET_BOXES_KEY = "ASCAKN292";
    static inline const std::string ASSET_KEYS_KEY = "ADSDN23H";
    // One entry for both the Points balance and the experience points.
    static inline const std::string ASSET_POINTS_KEY = "MNLAN8ASD2W";
    static inline const std::string ASSET_METERS_KEY = "AFSNASNF2";
    static inline const std::string PRACTICE_MODE_KEY = "DMNA8O2NAO82SS";
    static inline const std::string FIRST_TIME_KEY = "QVXFSTME";
    static inline const std::string TIME_STAMP_KEY = "QVXTS";
    static inline const std::string CURRENT_WEAPON_KEY = "QVXCCWPN";
    static inline const std::string CURRENT_USER_NAME_KEY = "QVXCCUSER";
    static inline const std::string CURRENT_USER_AVATAR_KEY = "IULASDOIAVTR";
    static inline const std::string CURRENT_USER_ID_KEY = "QVXCCUID";
    static inline const std::string CURRENT_USER_LEVEL_KEY = "GFASG3SA";
    static inline const std::string CURRENT_LEVEL_KEY = "asfmnawoasmdklasj";
    static inline const std::string CURRENT_LOCATION_KEY = "lansoawonancw";
    static inline const std::string CURRENT_TRACK_KEY = "ctrkncasjho23ss";
    static inline const std::string CURRENT_LAPS_KEY = "ctrknasa23ss";
    static inline const std::string CURRENT_TIME_KEY = "ctrasfadfsdf";
    static inline const std::string CURRENT_OPPONENTS_KEY = "ctrknasfbvbss";
    static inline const std::string CURRENT_DIFFICULTY_KEY = "ctrkaswqegsd3ss";
    static inline const std::string CURRENT_CAR_KEY = "sda3efdfsf3sd";
    static inline const std::string UPGRADE_LEVEL_KEY = "sda2fsdfdsf4a";
    static inline const std::string ST_SOUNDS_KEY = "QVXSTSND";
    static inline const std::string ST_MUSIC_KEY = "QVXSTMCSK";
    static inline const std::string ST_VOLUME_KEY = "QVXSTVLMK";
    static inline const std::string ST_QUALITY_KEY = "QVXQLTYK";
    static inline const std::string ST_RESOLUTION_KEY = "QVXSRCRSLK";
    static inline const std::string ST_STAY_AWAKE_KEY = "QVXSTSTYAWK";
    static inline const std::string ST_TARGET_FPS_KEY = "QVXTRGFPSK";
    static inline const std::string ST_SHOW_FPS_KEY = "QVXSHFPSOSRC";
    // int, per cent of the window the 3D scene is drawn at (50..100, default 100).
    static inline const std::string ST_RENDER_SCALE_KEY = "QVXRNDRSCL";
    // bool, default false: the render scale follows the frame rate (dynamic resolution).
    static inline const std::string ST_DYNAMIC_RESOLUTION_KEY = "QVXDYNRSL";
    static inline const std::string ST_MOBILE_CONTROLLER = "KSALSKFHIEIA";
    // bool, default false: couple as soon as the coupling points touch (TrailerController).
    static inline const std::string ST_AUTO_ATTACH_KEY = "QVXATTCHAUTO";
    static inline const std::string TOTAL_TROPHIES_KEY = "ASMDLAIW";
    static inline const std::string EVENTS_ATTENDED_KEY = "DAKSJWASD";
    static inline const std::string TOURNAMENTS_PLAYED_KEY = "LVDOKJOAIAW";
};

}  // namespace Pluginss
