/*
 * Declares the request and response bodies of the account calls, from login and version check to
 * notices, alarms and cheats. Each packet struct ties its PacketList number, Id, to a nested Req
 * and Res, which add their own members to retry_count and error_code from the shared bases. The
 * field list that closes a body names what is visited for the wire, so a new member must be added
 * there too. ServerVersion stands apart, with neither an Id nor nested bodies.
 */
#pragma once

#include "net/packet/records/Common.h"

namespace Lurewick::Packet {

struct LoginPacket {
    static constexpr int Id = static_cast<int>(PacketList::Login);
    struct Req : RequestBodyBase {
        std::string market_uid;
        // A bare byte, as in UserLinkPacket; the MarketType values, 0 to 99, all fit in it.
        uint8_t market_type = 0;
        std::string device_uid;
        uint8_t device_type = 0;
        std::string country;
        FIELDS_AFTER(RequestBodyBase, market_uid, market_type, device_uid, device_type, country);
    };
    struct Res : ResponseBodyBase {
        // Stays 0 until filled in. Since error_code also defaults to 0, IsSuccess is true on an
        // untouched Res.
        int64_t user_sn = 0;
        std::string platform_user_id;
        std::string platform_user_token;
        FIELDS_AFTER(ResponseBodyBase, user_sn, platform_user_id, platform_user_token);
    };
};

struct NickNameUpdatePacket {
    static constexpr int Id = static_cast<int>(PacketList::NickNameUpdate);
    struct Req : RequestBodyBase {
        std::string nickname;
        FIELDS_AFTER(RequestBodyBase, nickname);
    };
    struct Res : ResponseBodyBase {
        int use_price = 0;
        FIELDS_AFTER(ResponseBodyBase, use_price);
    };
};

struct GetUserDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::GetUserData);
    // Adds nothing to the base, so retry_count is its only field, inherited together with its
    // field list.
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // Optional, so a response without account data differs from one whose values are all zero;
        // test it before use.
        std::optional<Common::UserData> user_data;
        FIELDS_AFTER(ResponseBodyBase, user_data);
    };
};

struct GetEnergyPacket {
    static constexpr int Id = static_cast<int>(PacketList::GetEnergy);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        // Forms a pair with energy_make_date, just as user_energy does in UserData: the amount
        // alone does not tell how far the running recharge has got.
        int remain_energy = 0;
        Engine::DateTime energy_make_date;  ///< start of the running recharge period
        FIELDS_AFTER(ResponseBodyBase, remain_energy, energy_make_date);
    };
};

struct GetUserInfoPacket {
    static constexpr int Id = static_cast<int>(PacketList::GetUserInfo);
    struct Req : RequestBodyBase {
        int64_t user_sn = 0;
        FIELDS_AFTER(RequestBodyBase, user_sn);
    };
    struct Res : ResponseBodyBase {
        std::optional<Common::UserInfo> user_info;
        List<int> gear_list;
        List<Common::AvatarPartsData> avatar_parts_datas;
        List<Common::AvatarScriptData> avatar_script_datas;
        int battle_accrue_win_count = 0;
        int battle_rank = 0;
        int battle_rp = 0;
        int battle_win_count = 0;
        int battle_play_count = 0;
        // Entries are bytes, so an index above 255 does not fit, whereas AvatarPartsData holds its
        // indices as int.
        List<uint8_t> avatar_datas;  ///< part index and colour index of each part type, Face to Effect
        FIELDS_AFTER(ResponseBodyBase, user_info, gear_list, avatar_parts_datas, avatar_script_datas,
                     battle_accrue_win_count, battle_rank, battle_rp, battle_win_count, battle_play_count,
                     avatar_datas);
    };
};

struct VersionCheckPacket {
    static constexpr int Id = static_cast<int>(PacketList::VersionCheck);
    struct Req : RequestBodyBase {
        bool is_dev = false;
        int build_num = 0;
        std::string version_string;
        // Typed as the enum, unlike the byte in LoginPacket; the braces make it 0, which is
        // DeviceType::None.
        DeviceType device_type{};
        FIELDS_AFTER(RequestBodyBase, is_dev, build_num, version_string, device_type);
    };
    struct Res : ResponseBodyBase {
        std::string version;
        int build_num = 0;
        std::string server_url;
        std::string asset_url;
        FIELDS_AFTER(ResponseBodyBase, version, build_num, server_url, asset_url);
    };
};

/// The server list, fetched before anything else: where the servers for one version of the game are.
struct ServerVersion {
    std::string game_server;
    std::string manager_server;
    std::string battle_server;
    int battle_port_2 = 0;
    int battle_port_4 = 0;
    // FIELDS and not FIELDS_AFTER, because there is no base to visit: the record has no
    // error_code, so IsSuccess cannot be asked of it.
    FIELDS(game_server, manager_server, battle_server, battle_port_2, battle_port_4);
};

struct NoticeDataPacket {
    static constexpr int Id = static_cast<int>(PacketList::NoticeData);
    struct Req : RequestBodyBase {};
    struct Res : ResponseBodyBase {
        List<Common::NoticeData> notice_datas;
        List<Common::NoticeData> slide_notice_datas;
        FIELDS_AFTER(ResponseBodyBase, notice_datas, slide_notice_datas);
    };
};

struct TutorialStepPacket {
    static constexpr int Id = static_cast<int>(PacketList::TutorialStep);
    struct Req : RequestBodyBase {
        int64_t user_sn = 0;
        int tutorial_index = 0;
        FIELDS_AFTER(RequestBodyBase, user_sn, tutorial_index);
    };
    struct Res : ResponseBodyBase {};
};

struct AlarmCheckPacket {
    static constexpr int Id = static_cast<int>(PacketList::AlarmCheck);
    struct Req : RequestBodyBase {
        int64_t user_sn = 0;
        FIELDS_AFTER(RequestBodyBase, user_sn);
    };
    struct Res : ResponseBodyBase {
        bool post = false;
        bool friend_ = false;  ///< "friend" on the wire
        bool guest_book = false;
        // Written by hand because friend is a C++ keyword and cannot name a member, so the key has
        // to differ from the member name. The base is visited first, which puts error_code ahead
        // of the flags. The keys are plain strings here, so renaming a member leaves the wire
        // unchanged.
        static void VisitFields(auto& self, auto&& visit) {
            ResponseBodyBase::VisitFields(self, visit);
            visit(std::string_view("post"), self.post);
            visit(std::string_view("friend"), self.friend_);
            visit(std::string_view("guest_book"), self.guest_book);
        }
    };
};

struct UserLinkPacket {
    static constexpr int Id = static_cast<int>(PacketList::UserLink);
    // Takes the same pair of market fields as LoginPacket, without the device.
    struct Req : RequestBodyBase {
        std::string market_uid;
        uint8_t market_type = 0;
        FIELDS_AFTER(RequestBodyBase, market_uid, market_type);
    };
    struct Res : ResponseBodyBase {};
};

struct UserPushtokenRegisterPacket {
    static constexpr int Id = static_cast<int>(PacketList::UserPushtokenRegister);
    struct Req : RequestBodyBase {
        std::string push_token;
        FIELDS_AFTER(RequestBodyBase, push_token);
    };
    struct Res : ResponseBodyBase {};
};

struct CheatPacket {
    static constexpr int Id = static_cast<int>(PacketList::Cheat);
    struct Req : RequestBodyBase {
        std::string cheat_string;  ///< a command and its arguments, joined by commas
        FIELDS_AFTER(RequestBodyBase, cheat_string);
    };
    struct Res : ResponseBodyBase {
        List<Common::RewardGearData> reward_gear;
        FIELDS_AFTER(ResponseBodyBase, reward_gear);
    };
};

}  // namespace Lurewick::Packet
