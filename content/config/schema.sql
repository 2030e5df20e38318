-- The configuration database (Settings/config.db): one table per row class of game/app.
-- Built by tools/configdb; see docs/config-db.md before changing a table.

CREATE TABLE func_switch (
    id INTEGER PRIMARY KEY,
    enumType INTEGER,
    module TEXT,
    state INTEGER
) STRICT;

CREATE TABLE global (
    id INTEGER PRIMARY KEY,
    value INTEGER,
    type INTEGER,
    icon TEXT,
    name TEXT
) STRICT;

CREATE TABLE item (
    id INTEGER PRIMARY KEY,
    type INTEGER,
    unlockType INTEGER,
    unlock INTEGER,
    value TEXT,
    materials TEXT
) STRICT;

CREATE TABLE level (
    id INTEGER PRIMARY KEY,
    level TEXT,
    referenceMap TEXT,
    reward INTEGER
) STRICT;

CREATE TABLE login (
    id INTEGER PRIMARY KEY,
    levelId INTEGER,
    mother TEXT,
    baby TEXT,
    picture TEXT
) STRICT;

CREATE TABLE sound (
    id INTEGER PRIMARY KEY,
    describe TEXT,
    soundName TEXT
) STRICT;
