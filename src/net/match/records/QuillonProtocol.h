/*
 * Defines the messages of the match protocol and generates both ends of it. Each message is a
 * struct of numbered fields, and the method lists further down pair its name with a direction and
 * a fixed id. The lists are expanded into the service, the proxies that send and the stubs that
 * receive, so one entry serves both sides. A match goes from entering, through matching and
 * loading, to bites and catches, and ends with the ranking.
 */
#pragma once

#include "net/zentrel/realtime/RtService.h"

/// What a match's players say to the battle server (C2S), hear from it (S2C) and have relayed to each other (C2C). The
/// JSON texts are the records of MatchRecords.h. Names and ids are fixed, misspelt ones included.
namespace Quillon {

inline constexpr const char* QualifiedServiceName = "Quillon.Quillon";

using Zentrel::Realtime::RtRpcArgs;
// The number is the field's id within its own message: it starts at 1 in each struct and must be
// unique there. Changing a number or a kind changes the message for the other end as well.
template <int Id>
using Long = Zentrel::FlexField<Id, Zentrel::FlexKind::SInt64>;
template <int Id>
using Int = Zentrel::FlexField<Id, Zentrel::FlexKind::SInt32>;
template <int Id>
using Bool = Zentrel::FlexField<Id, Zentrel::FlexKind::Bool>;
template <int Id>
using String = Zentrel::FlexField<Id, Zentrel::FlexKind::String>;

/// isPlay: with a paid ticket.
struct EnterFightingRequestArgs : RtRpcArgs<EnterFightingRequestArgs> {
    Long<1> userSn;
    String<2> userNickname;
    Bool<3> isPlay;
    String<4> userCountry;
    // The macro repeats the struct's name and its fields in the order of their ids; a new field
    // has to be added in both places.
    RPC_ARGS(EnterFightingRequestArgs, userSn, userNickname, isPlay, userCountry);
};

/// disconnectUserSn: the opponents that had not loaded, as "12,34".
struct ReadyCompleteRequestArgs : RtRpcArgs<ReadyCompleteRequestArgs> {
    Int<1> groupId;
    String<2> disconnectUserSn;
    RPC_ARGS(ReadyCompleteRequestArgs, groupId, disconnectUserSn);
};

struct FishSpwanRequestArgs : RtRpcArgs<FishSpwanRequestArgs> {
    Int<1> groupId;
    Int<2> castingPoint;
    RPC_ARGS(FishSpwanRequestArgs, groupId, castingPoint);
};

struct FishCatchResultRequestArgs : RtRpcArgs<FishCatchResultRequestArgs> {
    // Says only whether the catch succeeded, not which fish it was; the fish came from the server
    // in FishSpwanResponse.
    Int<1> groupId;
    Bool<2> isSuccess;
    RPC_ARGS(FishCatchResultRequestArgs, groupId, isSuccess);
};

struct MatchingCompleteRequestArgs : RtRpcArgs<MatchingCompleteRequestArgs> {
    Int<1> groupId;
    RPC_ARGS(MatchingCompleteRequestArgs, groupId);
};

/// me: the player's link id. result: 0, or why not.
struct EnterFightingResponseArgs : RtRpcArgs<EnterFightingResponseArgs> {
    // An Int, while userSn is a Long: the two ids are not interchangeable.
    Int<1> me;
    Int<2> result;
    String<3> comment;
    RPC_ARGS(EnterFightingResponseArgs, me, result, comment);
};

/// userNickname: a MatchingUserInfo.
struct MatchingCompleteResponseArgs : RtRpcArgs<MatchingCompleteResponseArgs> {
    // Every request but EnterFightingRequest carries a groupId of this type; that one is sent
    // before there is a group.
    Int<1> groupId;
    String<2> userNickname;
    RPC_ARGS(MatchingCompleteResponseArgs, groupId, userNickname);
};

struct FightingBeginResponseArgs : RtRpcArgs<FightingBeginResponseArgs> {
    // An Int, so the time is given in whole units.
    Int<1> playSecond;
    RPC_ARGS(FightingBeginResponseArgs, playSecond);
};

struct FightingEndTimeResponseArgs : RtRpcArgs<FightingEndTimeResponseArgs> {
    Int<1> remainSecond;
    RPC_ARGS(FightingEndTimeResponseArgs, remainSecond);
};

/// matchResult: a RankInfo.
struct FightingEndResponseArgs : RtRpcArgs<FightingEndResponseArgs> {
    String<1> matchResult;
    RPC_ARGS(FightingEndResponseArgs, matchResult);
};

/// spawnFishes: a SpwanFishInfo.
struct FishSpwanResponseArgs : RtRpcArgs<FishSpwanResponseArgs> {
    String<1> spawnFishes;
    RPC_ARGS(FishSpwanResponseArgs, spawnFishes);
};

/// userData: a MatchUserData.
struct AddUserDataArgs : RtRpcArgs<AddUserDataArgs> {
    // Unlike the other relayed messages it has no userSn field of its own; the player's id is
    // inside the JSON.
    String<1> userData;
    RPC_ARGS(AddUserDataArgs, userData);
};

// Carries no flag: its arrival is the news, and no value can take it back.
struct SetLoadedArgs : RtRpcArgs<SetLoadedArgs> {
    Long<1> userSn;
    RPC_ARGS(SetLoadedArgs, userSn);
};

struct SetFightingStateArgs : RtRpcArgs<SetFightingStateArgs> {
    Long<1> userSn;
    // The same integer type as fightingState in MatchUserData.
    Int<2> fightingState;
    RPC_ARGS(SetFightingStateArgs, userSn, fightingState);
};

struct SetSkillPointArgs : RtRpcArgs<SetSkillPointArgs> {
    Long<1> userSn;
    Int<2> skillPoint;
    RPC_ARGS(SetSkillPointArgs, userSn, skillPoint);
};

struct SetUseSkillArgs : RtRpcArgs<SetUseSkillArgs> {
    Long<1> userSn;
    Int<2> skillType;
    RPC_ARGS(SetUseSkillArgs, userSn, skillType);
};

// Like SetLoaded it names only the player, so receiving it is the whole statement.
struct SetGoalFishArgs : RtRpcArgs<SetGoalFishArgs> {
    Long<1> userSn;
    RPC_ARGS(SetGoalFishArgs, userSn);
};

/// spawnFishes: as the server sent it.
struct SetSuccessFishDataArgs : RtRpcArgs<SetSuccessFishDataArgs> {
    // The relayed fish text does not say whose catch it is, so the player's id goes beside it. The
    // text has the form of FishSpwanResponse's spawnFishes and is read as the same record.
    Long<1> userSn;
    String<2> spawnFishes;
    RPC_ARGS(SetSuccessFishDataArgs, userSn, spawnFishes);
};

// clang-format off
#define QUILLON_C2S(METHOD)                               \
    METHOD(C2S, EnterFightingRequest, 0x823907BB)         \
    METHOD(C2S, ReadyCompleteRequest, 0xE40906C1)         \
    METHOD(C2S, FishSpwanRequest, 0x54CC651B)             \
    METHOD(C2S, FishCatchResultRequest, 0x5D1E0B72)       \
    METHOD(C2S, MatchingCompleteRequest, 0xBCD919C1)
// Each entry belongs to the struct named after it plus Args: FightingBeginResponse goes with
// FightingBeginResponseArgs. Every line but a list's last needs its trailing backslash.
#define QUILLON_S2C(METHOD)                               \
    METHOD(S2C, EnterFightingResponse, 0x71C22BB2)        \
    METHOD(S2C, MatchingCompleteResponse, 0xFCE70B77)     \
    METHOD(S2C, FightingBeginResponse, 0x84BC9B2C)        \
    METHOD(S2C, FightingEndTimeResponse, 0x49490219)      \
    METHOD(S2C, FightingEndResponse, 0xB9197909)          \
    METHOD(S2C, FishSpwanResponse, 0x71814FE0)
// Players both send and receive these, so this one list feeds a proxy and a stub on the client.
#define QUILLON_C2C(METHOD)                               \
    METHOD(C2C, AddUserData, 0xA8AFC116)                  \
    METHOD(C2C, SetLoaded, 0xDE02485F)                    \
    METHOD(C2C, SetFightingState, 0x38863EEB)             \
    METHOD(C2C, SetSkillPoint, 0x7BC30C7F)                \
    METHOD(C2C, SetUseSkill, 0xC09C3E9D)                  \
    METHOD(C2C, SetGoalFish, 0x2E080889)                  \
    METHOD(C2C, SetSuccessFishData, 0x6871454A)
// Joins the three lists for RPC_SERVICE, so a method added to one of them is included without a
// change here.
#define QUILLON_ALL(METHOD) QUILLON_C2S(METHOD) QUILLON_S2C(METHOD) QUILLON_C2C(METHOD)
// clang-format on

RPC_SERVICE(QUILLON_ALL)

RPC_PROXY(ProxyC2S, QUILLON_C2S);
// On the client a proxy sends and a stub receives: requests leave through ProxyC2S and the
// server's answers arrive here.
RPC_STUB(StubS2C, QUILLON_S2C);
RPC_PROXY(ProxyC2C, QUILLON_C2C);
RPC_STUB(StubC2C, QUILLON_C2C);

// The battle server's ends.
RPC_STUB(StubC2S, QUILLON_C2S);
// Mirrors the client's pair with the directions swapped, from the same lists, so both sides agree
// on names and ids.
RPC_PROXY(ProxyS2C, QUILLON_S2C);

}  // namespace Quillon
