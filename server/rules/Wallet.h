#pragma once

#include "server/frame/Rules.h"

/// An account's currencies. Energy and the two paid tickets recharge by themselves.
namespace Lurewick::Server::Wallet {

int Amount(Player player, CurrencyType type);
/// Experience goes to the level, pass points to the season pass.
void Add(Player player, CurrencyType type, int amount);
void Set(Player player, CurrencyType type, int amount);
/// Gives what is left. Refuses the request when the player has too little.
int Spend(Player player, CurrencyType type, int amount, SERVER_ERROR otherwise = SERVER_ERROR::NOT_ENOUHG_CURRENCY);

/// When the unit that is now recharging was begun.
DateTime MakeDate(Player player, CurrencyType type);

/// The item index under which rewards and mail name a currency.
int ItemIndex(CurrencyType type);

}  // namespace Lurewick::Server::Wallet
