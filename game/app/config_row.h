#pragma once
// A row class of a configuration table: its define record's fields, filled by the row mapper, plus parse().
//
//   struct Level : ConfigRow<LevelDefine> { kTypeName; kColumns; };
//   LevelDefine define = row.parse();   // a new record with every column copied
template <typename Define>
struct ConfigRow : Define {
    Define parse() const { return static_cast<const Define&>(*this); }
};
