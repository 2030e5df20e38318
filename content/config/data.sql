-- Rows of the configuration database, in id order (the game reads tables in the order select * returns).

-- Feature switches: enumType is the switch (3 = VALID lets the game start); state 1 = on.
-- The settings view shows its restore button only when row 10004 has state 1.
INSERT INTO func_switch (id, enumType, module, state) VALUES (10001, 1, 'log', 1);
INSERT INTO func_switch (id, enumType, module, state) VALUES (10002, 2, 'ads', 0);
INSERT INTO func_switch (id, enumType, module, state) VALUES (10003, 3, 'valid', 1);
INSERT INTO func_switch (id, enumType, module, state) VALUES (10004, 4, 'purchase', 0);
INSERT INTO func_switch (id, enumType, module, state) VALUES (10005, 5, 'feedback', 0);
INSERT INTO func_switch (id, enumType, module, state) VALUES (10006, 6, 'fbanalysis', 0);

-- Sounds: row i serves audio type i (ClickBtn1 first); several clips are joined by "#".
INSERT INTO sound (id, describe, soundName) VALUES (1, 'ClickBtn1', 'click_1');
INSERT INTO sound (id, describe, soundName) VALUES (2, 'ClickBtn2', 'click_2');
INSERT INTO sound (id, describe, soundName) VALUES (3, 'ClickBtn3', 'click_3');
INSERT INTO sound (id, describe, soundName) VALUES (4, 'ResultMenu', 'result_menu');
INSERT INTO sound (id, describe, soundName) VALUES (5, 'ResultMoney', 'result_money');
INSERT INTO sound (id, describe, soundName) VALUES (6, 'UnlockMenu', 'unlock_menu');
INSERT INTO sound (id, describe, soundName) VALUES (7, 'UseMoneyUnlock', 'unlock_pay');
INSERT INTO sound (id, describe, soundName) VALUES (8, 'NoEnoughMoney', 'no_money');
INSERT INTO sound (id, describe, soundName) VALUES (9, 'ClickProductBtn', 'click_product');
INSERT INTO sound (id, describe, soundName) VALUES (10, 'ClickShopBtn', 'click_shop');
INSERT INTO sound (id, describe, soundName) VALUES (11, 'PutProductPoint', 'put_point');
INSERT INTO sound (id, describe, soundName) VALUES (12, 'ProductMaking', 'shake_1#shake_2');
INSERT INTO sound (id, describe, soundName) VALUES (13, 'PickProduct', 'pick');
INSERT INTO sound (id, describe, soundName) VALUES (14, 'DropMoney', 'coin_1#coin_2#coin_3');
INSERT INTO sound (id, describe, soundName) VALUES (15, 'PickMoney', 'coin_pick');
INSERT INTO sound (id, describe, soundName) VALUES (16, 'ProductMakeFinish', 'make_done');

-- Levels: id = 10000 + level number, without gaps; level is the scene name in the bundle "Level".
INSERT INTO level (id, level, referenceMap, reward) VALUES (10001, 'bar_01', '', 100);
INSERT INTO level (id, level, referenceMap, reward) VALUES (10002, 'bar_01', '', 150);
INSERT INTO level (id, level, referenceMap, reward) VALUES (10003, 'bar_01', '', 200);

-- Items of the level view, grouped by type.
INSERT INTO item (id, type, unlockType, unlock, value, materials) VALUES (1, 1, 0, 0, 'tie_red', 'tie_red');
INSERT INTO item (id, type, unlockType, unlock, value, materials) VALUES (2, 1, 0, 0, 'tie_blue', 'tie_blue');
INSERT INTO item (id, type, unlockType, unlock, value, materials) VALUES (3, 2, 0, 0, 'dec_star', 'dec_star');
INSERT INTO item (id, type, unlockType, unlock, value, materials) VALUES (4, 2, 0, 0, 'dec_heart', 'dec_heart');
INSERT INTO item (id, type, unlockType, unlock, value, materials) VALUES (5, 3, 0, 0, 'col_blue', 'col_blue');
INSERT INTO item (id, type, unlockType, unlock, value, materials) VALUES (6, 3, 0, 0, 'col_pink', 'col_pink');

INSERT INTO global (id, value, type, icon, name) VALUES (1, 100, 1, 'icon_coin', 'start_gold');

INSERT INTO login (id, levelId, mother, baby, picture) VALUES (1, 10001, 'mother_01', 'baby_01', 'pic_01');
