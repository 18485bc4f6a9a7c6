#pragma once

namespace Lurewick::MasterData {

/// Checks, over the loaded tables, that every row which a cell names is there, and that the rows which the game looks
/// up by values of its own (a currency by its type, say) are there, and that each attendance group has one final
/// reward. Throws TableError for the first one that is not: for a cell, with its table, row and column; for a row that
/// no cell names, with what the row would hold.
void CheckReferences();

/// Has the tables gather what CheckReferences reads as their rows come in, while each row is at hand, rather than
/// walk them again afterwards. For the loader, before it begins.
void CollectWhatReferencesRead();

}  // namespace Lurewick::MasterData
