-- Oracle's built-ins as server functions in the engine's own schema. The SQL printer calls
-- exactly these names; every call is schema-qualified, and so is every call in here, so a
-- session's search_path never changes what a body means.
--
-- NUMBER is numeric, DATE is timestamp (whole seconds), text is text. '' is NULL in Oracle:
-- a function that would answer '' answers NULL. Errors carry Oracle's text as the message,
-- SQLSTATE P0001. Single-expression SQL functions without STRICT are inlined by the planner
-- into the statement that calls them. talix_engine.fail is STABLE, so the planner never
-- folds a raise out of a branch no row takes; the translators of format masks are
-- IMMUTABLE on purpose: a constant mask is translated, or refused, once, when the
-- statement is planned.
--
-- The installer sends one statement at a time, split at each line holding only "--@".
CREATE SCHEMA IF NOT EXISTS talix_engine;
--@
-- Upper and lower case over all of Unicode, one character for one ('ß' stays 'ß'): the
-- database's own collation may be C, which maps ASCII letters only.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_collation c JOIN pg_catalog.pg_namespace n ON n.oid = c.collnamespace
                   WHERE n.nspname = 'talix_engine' AND c.collname = 'letters') THEN
        CREATE COLLATION talix_engine.letters (provider = libc, locale = 'C.UTF-8');
    END IF;
END
$$;
--@
-- ---- session settings and errors ----

-- A session setting, talix.<name>; unset or '' is the default.
CREATE OR REPLACE FUNCTION talix_engine.setting(name text, fallback text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT coalesce(nullif(pg_catalog.current_setting('talix.' || name, true), ''), fallback)
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.fail(message text) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = message;
END
$$;
--@
-- A position, length or number of places: the whole part, kept within int. (GREATEST and
-- LEAST would skip a NULL.)
CREATE OR REPLACE FUNCTION talix_engine.whole(n numeric, limit_ int DEFAULT 2147483647) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN n > limit_ THEN limit_ WHEN n < -limit_ THEN -limit_ ELSE pg_catalog.trunc(n)::int END
$$;
--@
-- ---- numbers ----

-- How many digits a number has before its decimal point, as in 0.ddd × 10^e: 3 for 123.4,
-- -2 for 0.00123; 0 for zero.
CREATE OR REPLACE FUNCTION talix_engine.exponent_of(n numeric) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN n = 0 THEN 0
                WHEN abs(n) >= 1 THEN pg_catalog.length(pg_catalog.trunc(abs(n))::text)
                ELSE pg_catalog.length(pg_catalog.ltrim(pg_catalog.substr(abs(n)::text, 3), '0'))
                     - pg_catalog.length(pg_catalog.substr(abs(n)::text, 3)) END
$$;
--@
-- Rounded half away from zero to this many significant digits, as the server's scientific
-- text rounds. n is read once, so the planner inlines a call whatever its argument is: a
-- parameter read twice stops inlining when its argument is an expression, and a call that
-- is not inlined runs as a function call of its own on every row, many times slower.
-- STABLE as to_char is.
CREATE OR REPLACE FUNCTION talix_engine.significant(n numeric, digits int) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.trim_scale(pg_catalog.to_char(n, '9.' || pg_catalog.repeat('9', digits - 1) || 'EEEE')::numeric)
$$;
--@
-- A zero the planner cannot see: a division by it raises the server's own error, which the
-- driver reports as ORA-01476, when a row reaches it and never while constants are folded.
CREATE OR REPLACE FUNCTION talix_engine.zero_divisor() RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    RETURN 0;
END
$$;
--@
-- Oracle's division: 40 significant digits (1/3 is .3333333333333333333333333333333333333333).
-- The dividend's 80 decimal places make the server divide that far before rounding.
-- A zero divisor raises ORA-01476 when a row reaches it, never while the planner folds
-- constants: COALESCE(NULL, 2, 1 / 0) is 2, as on Oracle; NULL / 0 is NULL. The dividend
-- is read once (see significant), so a quotient of quotients stays inlined.
CREATE OR REPLACE FUNCTION talix_engine.div(a numeric, b numeric) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT talix_engine.significant(
               pg_catalog.round(a, 80) / CASE WHEN b = 0 THEN talix_engine.zero_divisor() ELSE b END, 40)
$$;
--@
-- The digits of the default text form with '.' as the decimal character: no leading zero
-- (.5, -.5), no trailing zeros; scientific (1.5E+40) beyond 40 digits.
CREATE OR REPLACE FUNCTION talix_engine.scientific_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN n < 0 THEN '-' ELSE '' END
           || pg_catalog.left(d, 1)
           || CASE WHEN pg_catalog.length(d) > 1 THEN '.' || pg_catalog.substr(d, 2) ELSE '' END
           || CASE WHEN talix_engine.exponent_of(n) - 1 < 0 THEN 'E-' ELSE 'E+' END
           || pg_catalog.lpad(abs(talix_engine.exponent_of(n) - 1)::text, 2, '0')
    FROM (SELECT pg_catalog.rtrim(pg_catalog.ltrim(pg_catalog.replace(abs(n)::text, '.', ''), '0'), '0') AS d) AS digits
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.plain_text(n numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN n = 0 THEN '0'
                WHEN abs(n) < 1 THEN CASE WHEN n < 0 THEN '-' ELSE '' END || pg_catalog.substr(pg_catalog.trim_scale(abs(n))::text, 2)
                ELSE pg_catalog.trim_scale(n)::text END
$$;
--@
-- The text of a number of 20 whole digits or more, or more than 20 decimals, which may pass
-- 40 digits. PL/pgSQL, so the planner never expands it into a statement that might call it.
CREATE OR REPLACE FUNCTION talix_engine.long_number_text(n numeric) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
BEGIN
    RETURN pg_catalog.replace(
               CASE WHEN pg_catalog.length(pg_catalog.translate(talix_engine.plain_text(n), '-.', '')) > 40
                    THEN talix_engine.scientific_text(n) ELSE talix_engine.plain_text(n) END,
               '.', talix_engine.setting('decimal_separator', '.'));
END
$$;
--@
-- Fewer than 20 whole digits and at most 20 decimals never pass 40 digits: the plain text,
-- made once; a whole number's has no decimal character to change.
CREATE OR REPLACE FUNCTION talix_engine.num_text(n numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN pg_catalog.abs(n) >= 1e20 OR pg_catalog.min_scale(n) > 20 THEN talix_engine.long_number_text(n)
                WHEN pg_catalog.min_scale(n) = 0 THEN pg_catalog.trim_scale(n)::text
                ELSE pg_catalog.replace(talix_engine.plain_text(n), '.', talix_engine.setting('decimal_separator', '.')) END
$$;
--@
-- An Oracle number format (9 0 D G . , FM, S first or last, MI last) as what to_char needs:
-- {the server's mask, the mask for a zero (its last whole 9 a 0, as Oracle shows 0.00),
--  decimal places, the first whole number too wide for it, the text for one too wide,
--  whether D and G stand for the session's characters}.
CREATE OR REPLACE FUNCTION talix_engine.number_mask(format text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    elements text := pg_catalog.upper(format);
    fill text := '';
    sign_first text := '';
    sign_last text := '';
    whole_part text := '';
    decimal_element text := '';
    fraction text := '';
    c text;
    positions int;
    zero_mask text;
BEGIN
    IF format IS NULL THEN
        RETURN NULL;
    END IF;
    IF pg_catalog.left(elements, 2) = 'FM' THEN
        fill := 'FM';
        elements := pg_catalog.substr(elements, 3);
    END IF;
    IF pg_catalog.left(elements, 1) = 'S' THEN
        sign_first := 'S';
        elements := pg_catalog.substr(elements, 2);
    ELSIF pg_catalog.right(elements, 1) = 'S' THEN
        sign_last := 'S';
        elements := pg_catalog.left(elements, -1);
    ELSIF pg_catalog.right(elements, 2) = 'MI' THEN
        sign_last := 'MI';
        elements := pg_catalog.left(elements, -2);
    END IF;
    FOREACH c IN ARRAY coalesce(pg_catalog.string_to_array(elements, NULL), '{}') LOOP
        IF c IN ('9', '0') AND decimal_element = '' THEN
            whole_part := whole_part || c;
        ELSIF c IN ('9', '0') THEN
            fraction := fraction || c;
        ELSIF c IN ('G', ',') AND decimal_element = '' THEN
            whole_part := whole_part || c;
        ELSIF c IN ('D', '.') AND decimal_element = '' THEN
            decimal_element := c;
        ELSE
            PERFORM talix_engine.fail('ORA-01481: invalid number format model');
        END IF;
    END LOOP;
    -- The server writes D and G as '.' and ','; mixed with the literal ones they could not
    -- be told apart afterwards.
    IF (whole_part LIKE '%G%' OR decimal_element = 'D') AND (whole_part LIKE '%,%' OR decimal_element = '.') THEN
        PERFORM talix_engine.fail('ORA-01481: invalid number format model');
    END IF;
    positions := pg_catalog.length(pg_catalog.translate(whole_part, 'G,', ''));
    zero_mask := whole_part;
    IF positions > 0 AND pg_catalog.strpos(whole_part, '0') = 0 THEN
        zero_mask := pg_catalog.regexp_replace(whole_part, '9([^9]*)$', '0\1');
    END IF;
    RETURN ARRAY[fill || sign_first || whole_part || decimal_element || fraction || sign_last,
                 fill || sign_first || zero_mask || decimal_element || fraction || sign_last,
                 pg_catalog.length(fraction)::text,
                 (10::numeric ^ positions)::text,
                 pg_catalog.repeat('#', pg_catalog.length(whole_part) + pg_catalog.length(decimal_element)
                                        + pg_catalog.length(fraction) + 1),
                 (whole_part LIKE '%G%' OR decimal_element = 'D')::text];
END
$$;
--@
-- The server's '.' and ',' of D and G as the session's decimal and group characters.
CREATE OR REPLACE FUNCTION talix_engine.session_separators(formatted text, by_session boolean) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN by_session
                THEN pg_catalog.translate(formatted, '.,', talix_engine.setting('decimal_separator', '.')
                                                           || talix_engine.setting('group_separator', ','))
                ELSE formatted END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.to_char_num(n numeric, format text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN abs(pg_catalog.round(n, (talix_engine.number_mask(format))[3]::int))
                     >= (talix_engine.number_mask(format))[4]::numeric
                THEN (talix_engine.number_mask(format))[5]
                ELSE talix_engine.session_separators(
                         pg_catalog.to_char(n, CASE WHEN pg_catalog.round(n, (talix_engine.number_mask(format))[3]::int) = 0
                                                    THEN (talix_engine.number_mask(format))[2]
                                                    ELSE (talix_engine.number_mask(format))[1] END),
                         (talix_engine.number_mask(format))[6]::boolean) END
$$;
--@
-- TO_NUMBER without a format: blanks around, a sign, digits with at most one session
-- decimal character, an exponent.
CREATE OR REPLACE FUNCTION talix_engine.to_number(t text) RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    separator text := talix_engine.setting('decimal_separator', '.');
    value numeric;
BEGIN
    IF t IS NULL OR t = '' THEN
        RETURN NULL;
    END IF;
    IF separator <> '.' THEN
        IF pg_catalog.strpos(t, '.') > 0 THEN
            PERFORM talix_engine.fail('ORA-01722: invalid number');
        END IF;
        t := pg_catalog.replace(t, separator, '.');
    END IF;
    IF t !~ '^\s*[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?\s*$' THEN
        PERFORM talix_engine.fail('ORA-01722: invalid number');
    END IF;
    value := pg_catalog.btrim(t)::numeric;
    IF abs(value) >= 1e126 THEN
        PERFORM talix_engine.fail('ORA-01426: numeric overflow');
    END IF;
    RETURN value;
END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.to_number(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT n
$$;
--@
-- TO_NUMBER with a format: at most the format's digits on either side of its decimal
-- character, group characters only among the whole digits, the sign the format asks for.
CREATE OR REPLACE FUNCTION talix_engine.to_number(t text, format text) RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    mask text[] := talix_engine.number_mask(format);
    model text;
    rest text := pg_catalog.btrim(t, E' \t\r\n');
    negative boolean := false;
    decimal_character text;
    group_character text;
    grouped boolean;
    whole_positions int;
    fraction_positions int;
    digits text := '';
    whole_digits int := 0;
    fraction_digits int := -1;
    c text;
BEGIN
    IF t IS NULL OR t = '' OR format IS NULL THEN
        RETURN NULL;
    END IF;
    model := pg_catalog.upper(mask[1]);
    IF pg_catalog.left(model, 2) = 'FM' THEN
        model := pg_catalog.substr(model, 3);
    END IF;
    IF pg_catalog.left(model, 1) = 'S' THEN
        IF pg_catalog.left(rest, 1) NOT IN ('+', '-') THEN
            PERFORM talix_engine.fail('ORA-01722: invalid number');
        END IF;
        negative := pg_catalog.left(rest, 1) = '-';
        rest := pg_catalog.substr(rest, 2);
        model := pg_catalog.substr(model, 2);
    ELSIF pg_catalog.right(model, 1) = 'S' THEN
        IF pg_catalog.right(rest, 1) NOT IN ('+', '-') THEN
            PERFORM talix_engine.fail('ORA-01722: invalid number');
        END IF;
        negative := pg_catalog.right(rest, 1) = '-';
        rest := pg_catalog.left(rest, -1);
        model := pg_catalog.left(model, -1);
    ELSIF pg_catalog.right(model, 2) = 'MI' THEN
        negative := pg_catalog.right(rest, 1) = '-';
        IF negative THEN
            rest := pg_catalog.left(rest, -1);
        END IF;
        model := pg_catalog.left(model, -2);
    ELSIF pg_catalog.left(rest, 1) = '-' THEN
        negative := true;
        rest := pg_catalog.substr(rest, 2);
    END IF;
    decimal_character := CASE WHEN model LIKE '%D%' THEN talix_engine.setting('decimal_separator', '.') ELSE '.' END;
    group_character := CASE WHEN model LIKE '%G%' THEN talix_engine.setting('group_separator', ',') ELSE ',' END;
    grouped := model ~ '^[^D.]*[G,]';
    whole_positions := pg_catalog.length(pg_catalog.regexp_replace(pg_catalog.split_part(pg_catalog.translate(model, 'D', '.'), '.', 1), '[^90]', '', 'g'));
    fraction_positions := mask[3]::int;
    FOREACH c IN ARRAY coalesce(pg_catalog.string_to_array(rest, NULL), '{}') LOOP
        IF c BETWEEN '0' AND '9' THEN
            digits := digits || c;
            IF fraction_digits < 0 THEN
                whole_digits := whole_digits + 1;
            ELSE
                fraction_digits := fraction_digits + 1;
            END IF;
        ELSIF c = decimal_character AND model ~ '[D.]' AND fraction_digits < 0 THEN
            digits := digits || '.';
            fraction_digits := 0;
        ELSIF NOT (grouped AND c = group_character AND fraction_digits < 0 AND whole_digits > 0) THEN
            PERFORM talix_engine.fail('ORA-01722: invalid number');
        END IF;
    END LOOP;
    IF whole_digits > whole_positions OR fraction_digits > fraction_positions
       OR whole_digits + greatest(fraction_digits, 0) = 0 THEN
        PERFORM talix_engine.fail('ORA-01722: invalid number');
    END IF;
    RETURN pg_catalog.trim_scale(CASE WHEN negative THEN -digits::numeric ELSE digits::numeric END);
END
$$;
--@
-- TRUNC and ROUND of a number; places are whole numbers, 0 unless given.
CREATE OR REPLACE FUNCTION talix_engine.trunc_num(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.trunc(n, talix_engine.whole(places, 400))
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.trunc_num(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.trunc(n)
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.round_num(n numeric, places numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.round(n, talix_engine.whole(places, 400))
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.round_num(n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.round(n)
$$;
--@
-- MOD keeps the dividend's sign, and MOD(m, 0) is m.
CREATE OR REPLACE FUNCTION talix_engine.mod(m numeric, n numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN n = 0 THEN m ELSE pg_catalog.mod(m, n) END
$$;
--@
-- GREATEST and LEAST: NULL when any argument is.
CREATE OR REPLACE FUNCTION talix_engine.greatest(VARIADIC items anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN pg_catalog.array_position(items, NULL) IS NULL
                THEN (SELECT max(item) FROM pg_catalog.unnest(items) AS item) END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.least(VARIADIC items anycompatiblearray) RETURNS anycompatible
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN pg_catalog.array_position(items, NULL) IS NULL
                THEN (SELECT min(item) FROM pg_catalog.unnest(items) AS item) END
$$;
--@
-- ---- text ----

CREATE OR REPLACE FUNCTION talix_engine.upper(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT nullif(pg_catalog.upper(s COLLATE talix_engine.letters), '') COLLATE "default"
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.lower(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT nullif(pg_catalog.lower(s COLLATE talix_engine.letters), '') COLLATE "default"
$$;
--@
-- Words are runs of letters and digits: each starts upper case, the rest is lower case.
CREATE OR REPLACE FUNCTION talix_engine.initcap(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT nullif(pg_catalog.initcap(s COLLATE talix_engine.letters), '') COLLATE "default"
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.length(s text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT nullif(pg_catalog.char_length(s), 0)
$$;
--@
-- Oracle's start of SUBSTR: 0 counts as 1, a negative position counts from the end;
-- below 1 there is nothing.
CREATE OR REPLACE FUNCTION talix_engine.substr_start(s text, p numeric) RETURNS int
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN talix_engine.whole(p) = 0 THEN 1
                WHEN p < 0 THEN pg_catalog.char_length(s) + talix_engine.whole(p) + 1
                ELSE talix_engine.whole(p) END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.substr(s text, p numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN talix_engine.substr_start(s, p) >= 1
                THEN nullif(pg_catalog.substr(s, talix_engine.substr_start(s, p)), '') END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.substr(s text, p numeric, l numeric) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN talix_engine.substr_start(s, p) >= 1 AND talix_engine.whole(l) >= 1
                THEN nullif(pg_catalog.substr(s, talix_engine.substr_start(s, p), talix_engine.whole(l)), '') END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.instr(s text, sought text) RETURNS numeric
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN s <> '' AND sought <> '' THEN pg_catalog.strpos(s, sought) END
$$;
--@
-- A positive position searches forward from it, a negative one backward from that many
-- characters before the end; matches may overlap.
CREATE OR REPLACE FUNCTION talix_engine.instr(s text, sought text, p numeric, occurrence numeric DEFAULT 1) RETURNS numeric
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    here int := talix_engine.whole(p);
    remaining int := talix_engine.whole(occurrence);
    last_start int;
    i int;
BEGIN
    IF s IS NULL OR s = '' OR sought IS NULL OR sought = '' OR p IS NULL OR occurrence IS NULL THEN
        RETURN NULL;
    END IF;
    IF remaining < 1 THEN
        PERFORM talix_engine.fail('ORA-01428: argument is out of range');
    END IF;
    last_start := pg_catalog.char_length(s) - pg_catalog.char_length(sought) + 1;
    IF here > 0 THEN
        FOR i IN here .. last_start LOOP
            IF pg_catalog.substr(s, i, pg_catalog.char_length(sought)) = sought THEN
                remaining := remaining - 1;
                IF remaining = 0 THEN
                    RETURN i;
                END IF;
            END IF;
        END LOOP;
    ELSIF here < 0 THEN
        FOR i IN REVERSE least(last_start, pg_catalog.char_length(s) + here + 1) .. 1 LOOP
            IF pg_catalog.substr(s, i, pg_catalog.char_length(sought)) = sought THEN
                remaining := remaining - 1;
                IF remaining = 0 THEN
                    RETURN i;
                END IF;
            END IF;
        END LOOP;
    END IF;
    RETURN 0;
END
$$;
--@
-- A NULL or missing replacement removes what is sought; a NULL sought keeps the text.
CREATE OR REPLACE FUNCTION talix_engine.replace(s text, sought text, replacement text DEFAULT NULL) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT nullif(CASE WHEN coalesce(sought, '') = '' THEN s
                       ELSE pg_catalog.replace(s, sought, coalesce(replacement, '')) END, '')
$$;
--@
-- Padded to a width (cut when longer), blanks unless a filler is given. The width is at
-- most the longest text Oracle holds.
CREATE OR REPLACE FUNCTION talix_engine.rpad(s text, width numeric, filler text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN s <> '' AND filler <> '' AND talix_engine.whole(width) >= 1
                THEN pg_catalog.rpad(s, talix_engine.whole(width, 32767), filler) END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.lpad(s text, width numeric, filler text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN s <> '' AND filler <> '' AND talix_engine.whole(width) >= 1
                THEN pg_catalog.lpad(s, talix_engine.whole(width, 32767), filler) END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.trim(s text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT nullif(pg_catalog.btrim(s, ' '), '')
$$;
--@
-- TRIM(LEADING c FROM s) and its kin: side 1 leading, 2 trailing, 3 (or NULL) both; the
-- character must be one.
CREATE OR REPLACE FUNCTION talix_engine.trim(s text, c text, side numeric) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN pg_catalog.char_length(c) > 1
                THEN talix_engine.fail('ORA-30001: trim set should have only one character')
                WHEN c <> '' THEN nullif(CASE side WHEN 1 THEN pg_catalog.ltrim(s, c)
                                                  WHEN 2 THEN pg_catalog.rtrim(s, c)
                                                  ELSE pg_catalog.btrim(s, c) END, '') END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.ltrim(s text, removed text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN removed <> '' THEN nullif(pg_catalog.ltrim(s, removed), '') END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.rtrim(s text, removed text DEFAULT ' ') RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN removed <> '' THEN nullif(pg_catalog.rtrim(s, removed), '') END
$$;
--@
-- Each character of `sought` becomes the one at its place in `replacements`, or goes.
CREATE OR REPLACE FUNCTION talix_engine.translate(s text, sought text, replacements text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN sought <> '' AND replacements <> ''
                THEN nullif(pg_catalog.translate(s, sought, replacements), '') END
$$;
--@
-- The database character set is UTF-8: a character's code is its UTF-8 bytes read as one
-- number (ASCII('ç') is 50087). STABLE as convert_to is, so that a call is inlined.
CREATE OR REPLACE FUNCTION talix_engine.ascii(s text) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN s <> ''
                THEN ('x' || pg_catalog.lpad(pg_catalog.encode(pg_catalog.convert_to(pg_catalog.left(s, 1), 'UTF8'), 'hex'), 16, '0'))::bit(64)::bigint END
$$;
--@
-- The character whose UTF-8 bytes make the number; no character of UTF-8 is refused.
CREATE OR REPLACE FUNCTION talix_engine.chr(code numeric) RETURNS text
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    hex text;
    result text;
BEGIN
    IF code IS NULL THEN
        RETURN NULL;
    END IF;
    IF code < 1 OR code > 4294967295 THEN
        PERFORM talix_engine.fail('ORA-01428: argument is out of range');
    END IF;
    hex := pg_catalog.to_hex(pg_catalog.trunc(code)::bigint);
    hex := pg_catalog.lpad(hex, pg_catalog.length(hex) + pg_catalog.length(hex) % 2, '0');
    BEGIN
        result := pg_catalog.convert_from(pg_catalog.decode(hex, 'hex'), 'UTF8');
    EXCEPTION WHEN character_not_in_repertoire OR untranslatable_character THEN
        result := NULL;
    END;
    IF result IS NULL OR pg_catalog.char_length(result) <> 1 THEN
        PERFORM talix_engine.fail('ORA-01428: argument is out of range');
    END IF;
    RETURN result;
END
$$;
--@
-- ---- dates ----

-- An Oracle date format as pairs {kind, spelling}: the element's upper-case name, '=' for
-- punctuation, '"' for quoted text. Longer spellings first, so MONTH is not MON + TH.
CREATE OR REPLACE FUNCTION talix_engine.date_tokens(format text) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    spellings constant text[] := ARRAY['MONTH', 'MON', 'MM', 'MI', 'DDD', 'DAY', 'DD', 'DY', 'D', 'YYYY', 'YY',
                                       'RRRR', 'RR', 'HH24', 'HH12', 'HH', 'SS', 'AM', 'PM', 'FM', 'Q', 'WW',
                                       'IW', 'W'];
    tokens text[] := '{}';
    here int := 1;
    size int := pg_catalog.char_length(format);
    c text;
    closing int;
    start int;
    spelling text;
    matched boolean;
BEGIN
    WHILE here <= size LOOP
        c := pg_catalog.substr(format, here, 1);
        IF c = '"' THEN
            closing := pg_catalog.strpos(pg_catalog.substr(format, here + 1), '"');
            IF closing = 0 THEN
                PERFORM talix_engine.fail('ORA-01821: date format not recognized');
            END IF;
            tokens := tokens || ARRAY['"', pg_catalog.substr(format, here + 1, closing - 1)];
            here := here + closing + 1;
        ELSIF c ~ '[[:alnum:]]' THEN
            matched := false;
            FOREACH spelling IN ARRAY spellings LOOP
                IF pg_catalog.upper(pg_catalog.substr(format, here, pg_catalog.length(spelling))) = spelling THEN
                    tokens := tokens || ARRAY[spelling, pg_catalog.substr(format, here, pg_catalog.length(spelling))];
                    here := here + pg_catalog.length(spelling);
                    matched := true;
                    EXIT;
                END IF;
            END LOOP;
            IF NOT matched THEN
                PERFORM talix_engine.fail('ORA-01821: date format not recognized');
            END IF;
        ELSE
            start := here;
            WHILE here <= size AND pg_catalog.substr(format, here, 1) !~ '[[:alnum:]"]' LOOP
                here := here + 1;
            END LOOP;
            tokens := tokens || ARRAY['=', pg_catalog.substr(format, start, here - start)];
        END IF;
    END LOOP;
    RETURN tokens;
END
$$;
--@
-- An Oracle date format as the server's to_char mask. Oracle's FM switches padding off
-- (and on again) for all that follows, the server's for the next element only; literals
-- go quoted so that no letter of them is read as an element.
CREATE OR REPLACE FUNCTION talix_engine.date_mask(format text) RETURNS text
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    tokens text[] := talix_engine.date_tokens(format);
    mask text := '';
    fill boolean := false;
    kind text;
    spelt text;
    named_case text;
    i int;
BEGIN
    IF format IS NULL THEN
        RETURN NULL;
    END IF;
    FOR i IN 1 .. coalesce(pg_catalog.array_length(tokens, 1), 0) BY 2 LOOP
        kind := tokens[i];
        spelt := tokens[i + 1];
        -- A name's case follows the element's first two letters: MON, Mon, mon.
        named_case := CASE WHEN pg_catalog.left(spelt, 1) ~ '[a-z]' THEN 'lower'
                           WHEN pg_catalog.substr(spelt, 2, 1) ~ '[a-z]' THEN 'capitalized'
                           ELSE 'upper' END;
        IF kind IN ('=', '"') THEN
            mask := mask || '"' || pg_catalog.replace(pg_catalog.replace(spelt, '\', '\\'), '"', '\"') || '"';
        ELSIF kind = 'FM' THEN
            fill := NOT fill;
        ELSE
            mask := mask || CASE WHEN fill THEN 'FM' ELSE '' END ||
                CASE WHEN kind IN ('MONTH', 'MON', 'DAY', 'DY') THEN
                         CASE named_case WHEN 'lower' THEN pg_catalog.lower(kind)
                                         WHEN 'capitalized' THEN pg_catalog.initcap(kind) ELSE kind END
                     WHEN kind IN ('AM', 'PM') THEN CASE named_case WHEN 'lower' THEN 'am' ELSE 'AM' END
                     WHEN kind = 'RRRR' THEN 'YYYY'
                     WHEN kind = 'RR' THEN 'YY'
                     WHEN kind = 'HH' THEN 'HH12'
                     ELSE kind END;
        END IF;
    END LOOP;
    RETURN mask;
END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.to_char_date(d timestamp, format text) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT nullif(pg_catalog.to_char(d, talix_engine.date_mask(format)), '')
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.date_text(d timestamp) RETURNS text
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT talix_engine.to_char_date(d, talix_engine.setting('date_format', 'DD-MON-RR'))
$$;
--@
-- SYSDATE: the local clock when the statement started, to the second, plus the session's
-- clock offset.
CREATE OR REPLACE FUNCTION talix_engine.sysdate() RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.date_trunc('second', pg_catalog.statement_timestamp())::timestamp
           + pg_catalog.make_interval(secs => talix_engine.setting('clock_offset', '0')::float8)
$$;
--@
-- The reader of TO_DATE. Oracle reads leniently (any punctuation, or none before a digit,
-- matches the format's punctuation; fewer digits end at a separator) and names each
-- failure. Missing parts default to the current year and month, the first day, midnight.
CREATE OR REPLACE FUNCTION talix_engine.read_date(t text, tokens text[]) RETURNS timestamp
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    bad_year constant text := 'ORA-01841: (full) year must be between -4713 and +9999, and not be 0';
    not_a_month constant text := 'ORA-01843: not a valid month';
    bad_day constant text := 'ORA-01847: day of month must be between 1 and last day of month';
    bad_day_of_year constant text := 'ORA-01848: day of year must be between 1 and 365 (366 for leap year)';
    not_a_weekday constant text := 'ORA-01846: not a valid day of the week';
    not_a_literal constant text := 'ORA-01861: literal does not match format string';
    months constant text[] := ARRAY['JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE', 'JULY', 'AUGUST',
                                    'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER'];
    days constant text[] := ARRAY['SUNDAY', 'MONDAY', 'TUESDAY', 'WEDNESDAY', 'THURSDAY', 'FRIDAY', 'SATURDAY'];
    numeric_kinds constant text[] := ARRAY['DD', 'DDD', 'D', 'MM', 'YYYY', 'YY', 'RRRR', 'RR', 'HH24', 'HH12',
                                           'HH', 'MI', 'SS'];
    today timestamp := talix_engine.sysdate();
    here int := 1;
    size int := pg_catalog.char_length(t);
    kind text;
    spelt text;
    i int;
    k int;
    value int;
    digits int;
    widest int;
    candidate text;
    found int;
    read_year int;
    read_month int;
    read_day int;
    read_day_of_year int;
    read_hour int := 0;
    read_minute int := 0;
    read_second int := 0;
    twelve_hour boolean := false;
    afternoon boolean := false;
    first date;
BEGIN
    IF t IS NULL OR t = '' THEN
        RETURN NULL;
    END IF;
    FOR i IN 1 .. coalesce(pg_catalog.array_length(tokens, 1), 0) BY 2 LOOP
        kind := tokens[i];
        spelt := tokens[i + 1];
        IF kind = '=' THEN
            IF pg_catalog.substr(t, here, 1) ~ '[[:alpha:]]' THEN
                PERFORM talix_engine.fail(not_a_literal);
            END IF;
            WHILE here <= size AND pg_catalog.substr(t, here, 1) !~ '[[:alnum:]]' LOOP
                here := here + 1;
            END LOOP;
        ELSIF kind = '"' THEN
            IF pg_catalog.upper(pg_catalog.substr(t, here, pg_catalog.char_length(spelt))) <> pg_catalog.upper(spelt) THEN
                PERFORM talix_engine.fail(not_a_literal);
            END IF;
            here := here + pg_catalog.char_length(spelt);
        ELSIF kind = ANY (numeric_kinds) THEN
            WHILE pg_catalog.substr(t, here, 1) ~ '^\s$' LOOP
                here := here + 1;
            END LOOP;
            IF here > size THEN
                PERFORM talix_engine.fail('ORA-01840: input value not long enough for date format');
            END IF;
            IF pg_catalog.substr(t, here, 1) !~ '[0-9]' THEN
                PERFORM talix_engine.fail('ORA-01858: a non-numeric character was found where a numeric was expected');
            END IF;
            -- RR takes four digits unless another number follows right after it.
            widest := CASE WHEN kind = 'DDD' THEN 3
                           WHEN kind = 'D' THEN 1
                           WHEN kind IN ('YYYY', 'RRRR') THEN 4
                           WHEN kind = 'RR' AND NOT coalesce(tokens[i + 2] = ANY (numeric_kinds), false) THEN 4
                           ELSE 2 END;
            value := 0;
            digits := 0;
            WHILE digits < widest AND pg_catalog.substr(t, here, 1) ~ '[0-9]' LOOP
                value := value * 10 + pg_catalog.substr(t, here, 1)::int;
                here := here + 1;
                digits := digits + 1;
            END LOOP;
            IF kind IN ('YY', 'RR', 'RRRR') AND (kind = 'YY' OR digits <= 2) THEN
                IF kind = 'YY' THEN
                    value := pg_catalog.date_part('year', today)::int / 100 * 100 + value;
                ELSIF value < 50 THEN
                    value := pg_catalog.date_part('year', today)::int / 100 * 100 + value
                             + CASE WHEN pg_catalog.date_part('year', today)::int % 100 >= 50 THEN 100 ELSE 0 END;
                ELSE
                    value := pg_catalog.date_part('year', today)::int / 100 * 100 + value
                             - CASE WHEN pg_catalog.date_part('year', today)::int % 100 >= 50 THEN 0 ELSE 100 END;
                END IF;
            END IF;
            CASE
                WHEN kind = 'DD' THEN
                    IF value NOT BETWEEN 1 AND 31 THEN PERFORM talix_engine.fail(bad_day); END IF;
                    read_day := value;
                WHEN kind = 'DDD' THEN
                    IF value NOT BETWEEN 1 AND 366 THEN PERFORM talix_engine.fail(bad_day_of_year); END IF;
                    read_day_of_year := value;
                WHEN kind = 'D' THEN
                    IF value NOT BETWEEN 1 AND 7 THEN PERFORM talix_engine.fail(not_a_weekday); END IF;
                WHEN kind = 'MM' THEN
                    IF value NOT BETWEEN 1 AND 12 THEN PERFORM talix_engine.fail(not_a_month); END IF;
                    read_month := value;
                WHEN kind IN ('YYYY', 'YY', 'RRRR', 'RR') THEN
                    IF value NOT BETWEEN 1 AND 9999 THEN PERFORM talix_engine.fail(bad_year); END IF;
                    read_year := value;
                WHEN kind = 'HH24' THEN
                    IF value NOT BETWEEN 0 AND 23 THEN PERFORM talix_engine.fail('ORA-01850: hour must be between 0 and 23'); END IF;
                    read_hour := value;
                WHEN kind IN ('HH12', 'HH') THEN
                    IF value NOT BETWEEN 1 AND 12 THEN PERFORM talix_engine.fail('ORA-01849: hour must be between 1 and 12'); END IF;
                    read_hour := value;
                    twelve_hour := true;
                WHEN kind = 'MI' THEN
                    IF value NOT BETWEEN 0 AND 59 THEN PERFORM talix_engine.fail('ORA-01851: minutes must be between 0 and 59'); END IF;
                    read_minute := value;
                ELSE
                    IF value NOT BETWEEN 0 AND 59 THEN PERFORM talix_engine.fail('ORA-01852: seconds must be between 0 and 59'); END IF;
                    read_second := value;
            END CASE;
        ELSIF kind IN ('MONTH', 'MON', 'DAY', 'DY') THEN
            -- The full name or its three-letter abbreviation, in any case.
            WHILE pg_catalog.substr(t, here, 1) ~ '^\s$' LOOP
                here := here + 1;
            END LOOP;
            found := NULL;
            FOREACH widest IN ARRAY ARRAY[0, 3] LOOP
                FOR k IN 1 .. CASE WHEN kind IN ('MONTH', 'MON') THEN 12 ELSE 7 END LOOP
                    candidate := CASE WHEN kind IN ('MONTH', 'MON') THEN months[k] ELSE days[k] END;
                    IF widest > 0 THEN
                        candidate := pg_catalog.left(candidate, widest);
                    END IF;
                    IF found IS NULL AND pg_catalog.upper(pg_catalog.substr(t, here, pg_catalog.char_length(candidate))) = candidate THEN
                        found := k;
                        here := here + pg_catalog.char_length(candidate);
                    END IF;
                END LOOP;
            END LOOP;
            IF found IS NULL THEN
                PERFORM talix_engine.fail(CASE WHEN kind IN ('MONTH', 'MON') THEN not_a_month ELSE not_a_weekday END);
            END IF;
            IF kind IN ('MONTH', 'MON') THEN
                read_month := found;
            END IF;
        ELSIF kind IN ('AM', 'PM') THEN
            WHILE pg_catalog.substr(t, here, 1) ~ '^\s$' LOOP
                here := here + 1;
            END LOOP;
            candidate := pg_catalog.upper(pg_catalog.substr(t, here, 4));
            IF candidate IN ('A.M.', 'P.M.') THEN
                here := here + 4;
            ELSIF pg_catalog.left(candidate, 2) IN ('AM', 'PM') THEN
                here := here + 2;
            ELSE
                PERFORM talix_engine.fail('ORA-01855: AM/A.M. or PM/P.M. required');
            END IF;
            afternoon := pg_catalog.left(candidate, 1) = 'P';
        ELSIF kind <> 'FM' THEN
            PERFORM talix_engine.fail('ORA-01820: format code cannot appear in date input format');
        END IF;
    END LOOP;
    WHILE pg_catalog.substr(t, here, 1) ~ '^\s$' LOOP
        here := here + 1;
    END LOOP;
    IF here <= size THEN
        PERFORM talix_engine.fail('ORA-01830: date format picture ends before converting entire input string');
    END IF;
    read_year := coalesce(read_year, pg_catalog.date_part('year', today)::int);
    IF read_day_of_year IS NOT NULL THEN
        first := pg_catalog.make_date(read_year, 1, 1);
        IF read_day_of_year > (pg_catalog.make_date(read_year + 1, 1, 1) - first) THEN
            PERFORM talix_engine.fail(bad_day_of_year);
        END IF;
        first := first + (read_day_of_year - 1);
    ELSE
        first := pg_catalog.make_date(read_year, coalesce(read_month, pg_catalog.date_part('month', today)::int), 1);
        IF coalesce(read_day, 1) > pg_catalog.date_part('day', first + interval '1 month' - interval '1 day') THEN
            PERFORM talix_engine.fail('ORA-01839: date not valid for month specified');
        END IF;
        first := first + (coalesce(read_day, 1) - 1);
    END IF;
    IF twelve_hour THEN
        read_hour := read_hour % 12 + CASE WHEN afternoon THEN 12 ELSE 0 END;
    END IF;
    RETURN first + pg_catalog.make_time(read_hour, read_minute, read_second);
END
$$;
--@
-- The plain shape of a format of DD, MM, YYYY and maybe HH24, MI, SS between punctuation,
-- the forms the screens write: {the text with each digit a 9 ('99/99/9999 99:99'), where
-- YYYY, MM, DD, HH24, MI and SS start in it (NULL when absent)}. NULL for any other format.
CREATE OR REPLACE FUNCTION talix_engine.date_shape(tokens text[]) RETURNS text[]
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    elements constant text[] := ARRAY['YYYY', 'MM', 'DD', 'HH24', 'MI', 'SS'];
    template text := '';
    starts text[] := ARRAY[NULL, NULL, NULL, NULL, NULL, NULL];
    element int;
    i int;
BEGIN
    FOR i IN 1 .. coalesce(pg_catalog.array_length(tokens, 1), 0) BY 2 LOOP
        element := pg_catalog.array_position(elements, tokens[i]);
        IF tokens[i] = '=' AND tokens[i + 1] !~ '9' THEN
            template := template || tokens[i + 1];
        ELSIF element IS NOT NULL AND starts[element] IS NULL THEN
            starts[element] := pg_catalog.char_length(template) + 1;
            template := template || CASE WHEN tokens[i] = 'YYYY' THEN '9999' ELSE '99' END;
        ELSE
            RETURN NULL;
        END IF;
    END LOOP;
    IF starts[1] IS NULL OR starts[2] IS NULL OR starts[3] IS NULL THEN
        RETURN NULL;
    END IF;
    RETURN template || starts;
END
$$;
--@
-- The date a text written exactly in a plain shape holds (blanks around it aside); NULL
-- when it is not so written or a part is out of its range.
CREATE OR REPLACE FUNCTION talix_engine.shaped_date(t text, shape text[]) RETURNS timestamp
LANGUAGE plpgsql IMMUTABLE PARALLEL SAFE AS $$
DECLARE
    written text := pg_catalog.btrim(t, ' ');
    year int;
    month int;
    day int;
    hour int;
    minute int;
    second int;
BEGIN
    IF shape IS NULL OR pg_catalog.translate(written, '0123456789', '9999999999') IS DISTINCT FROM shape[1] THEN
        RETURN NULL;
    END IF;
    year := pg_catalog.substr(written, shape[2]::int, 4);
    month := pg_catalog.substr(written, shape[3]::int, 2);
    day := pg_catalog.substr(written, shape[4]::int, 2);
    hour := coalesce(pg_catalog.substr(written, shape[5]::int, 2)::int, 0);
    minute := coalesce(pg_catalog.substr(written, shape[6]::int, 2)::int, 0);
    second := coalesce(pg_catalog.substr(written, shape[7]::int, 2)::int, 0);
    IF year < 1 OR month NOT BETWEEN 1 AND 12 OR day < 1 OR hour > 23 OR minute > 59 OR second > 59
       OR day > pg_catalog.date_part('day', pg_catalog.make_date(year, month, 1) + interval '1 month - 1 day') THEN
        RETURN NULL;
    END IF;
    RETURN pg_catalog.make_timestamp(year, month, day, hour, minute, second);
END
$$;
--@
-- TO_DATE, in the session's date format unless given. The format is tokenized in the
-- statement, so a constant one is tokenized once. A text written exactly in a plain shape
-- (05/03/2024 14:07) is read at once; anything else, and every error, by the reader.
CREATE OR REPLACE FUNCTION talix_engine.to_date(t text, format text DEFAULT NULL) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT coalesce(
        talix_engine.shaped_date(t, talix_engine.date_shape(talix_engine.date_tokens(
            coalesce(format, talix_engine.setting('date_format', 'DD-MON-RR'))))),
        talix_engine.read_date(t, talix_engine.date_tokens(coalesce(format, talix_engine.setting('date_format', 'DD-MON-RR')))))
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.to_date(d timestamp, format text) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT d
$$;
--@
-- The stretch of time a date falls in for one of Oracle's units of ROUND and TRUNC: its
-- start, its half-way point and the next one's start. A year rounds up on 1 July, a
-- quarter on the 16th of its second month, a month on the 16th, weeks at half a week; a
-- week starts on Sunday (DAY), on Monday (IW), or on the weekday of the year's (WW) or the
-- month's (W) first day.
CREATE OR REPLACE FUNCTION talix_engine.cut_date(d timestamp, unit text, up boolean) RETURNS timestamp
LANGUAGE plpgsql STABLE PARALLEL SAFE AS $$
DECLARE
    midnight timestamp := pg_catalog.date_trunc('day', d);
    start timestamp;
    halfway timestamp;
    following timestamp;
BEGIN
    IF d IS NULL OR unit IS NULL THEN
        RETURN NULL;
    END IF;
    CASE
        WHEN pg_catalog.upper(unit) IN ('SYYYY', 'YYYY', 'YEAR', 'SYEAR', 'YYY', 'YY', 'Y') THEN
            start := pg_catalog.date_trunc('year', d);
            halfway := start + interval '6 months';
            following := start + interval '1 year';
        WHEN pg_catalog.upper(unit) = 'Q' THEN
            start := pg_catalog.date_trunc('quarter', d);
            halfway := start + interval '1 month 15 days';
            following := start + interval '3 months';
        WHEN pg_catalog.upper(unit) IN ('MONTH', 'MON', 'MM', 'RM') THEN
            start := pg_catalog.date_trunc('month', d);
            halfway := start + interval '15 days';
            following := start + interval '1 month';
        WHEN pg_catalog.upper(unit) IN ('WW', 'IW', 'W', 'DAY', 'DY', 'D') THEN
            start := midnight - pg_catalog.make_interval(days => CASE pg_catalog.upper(unit)
                WHEN 'WW' THEN (pg_catalog.date_part('doy', d)::int - 1) % 7
                WHEN 'IW' THEN pg_catalog.date_part('isodow', d)::int - 1
                WHEN 'W' THEN (pg_catalog.date_part('day', d)::int - 1) % 7
                ELSE pg_catalog.date_part('dow', d)::int END);
            halfway := start + interval '3 days 12 hours';
            following := start + interval '7 days';
        WHEN pg_catalog.upper(unit) IN ('DDD', 'DD', 'J') THEN
            start := midnight;
            halfway := start + interval '12 hours';
            following := start + interval '1 day';
        WHEN pg_catalog.upper(unit) IN ('HH', 'HH12', 'HH24') THEN
            start := pg_catalog.date_trunc('hour', d);
            halfway := start + interval '30 minutes';
            following := start + interval '1 hour';
        WHEN pg_catalog.upper(unit) = 'MI' THEN
            start := pg_catalog.date_trunc('minute', d);
            halfway := start + interval '30 seconds';
            following := start + interval '1 minute';
        ELSE
            PERFORM talix_engine.fail('ORA-01899: bad precision specifier');
    END CASE;
    RETURN CASE WHEN up AND d >= halfway THEN following ELSE start END;
END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.trunc_date(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.date_trunc('day', d)
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.trunc_date(d timestamp, unit text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT talix_engine.cut_date(d, unit, false)
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.round_date(d timestamp, unit text) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT talix_engine.cut_date(d, unit, true)
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.round_date(d timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT talix_engine.cut_date(d, 'DD', true)
$$;
--@
-- date + days: fractional days kept to the second.
CREATE OR REPLACE FUNCTION talix_engine.date_add(d timestamp, days numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT d + pg_catalog.make_interval(secs => pg_catalog.round(days * 86400)::float8)
$$;
--@
-- date - date in days, fractional. STABLE as div is: an IMMUTABLE function calling a
-- STABLE one is never inlined.
CREATE OR REPLACE FUNCTION talix_engine.date_diff(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT talix_engine.div(EXTRACT(EPOCH FROM a - b), 86400)
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.is_last_day(d timestamp) RETURNS boolean
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.date_trunc('day', d + interval '1 day') = pg_catalog.date_trunc('month', d + interval '1 day')
$$;
--@
-- The last day of a month stays the last day, and a day the new month lacks becomes its
-- last day; the time of day stays. Months are whole: the fraction is dropped.
CREATE OR REPLACE FUNCTION talix_engine.months_added(d timestamp, months numeric) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN abs(months) > 120000
                THEN talix_engine.fail('ORA-01841: (full) year must be between -4713 and +9999, and not be 0')::timestamp
                WHEN talix_engine.is_last_day(d)
                THEN pg_catalog.date_trunc('month', d) + pg_catalog.make_interval(months => talix_engine.whole(months) + 1)
                     - interval '1 day' + (d - pg_catalog.date_trunc('day', d))
                ELSE d + pg_catalog.make_interval(months => talix_engine.whole(months)) END
$$;
--@
-- A date within Oracle's years, which the server's own reach far beyond.
CREATE OR REPLACE FUNCTION talix_engine.within_years(d timestamp) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN pg_catalog.date_part('year', d) NOT BETWEEN -4712 AND 9999
                THEN talix_engine.fail('ORA-01841: (full) year must be between -4713 and +9999, and not be 0')::timestamp
                ELSE d END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.add_months(d timestamp, months numeric) RETURNS timestamp
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT talix_engine.within_years(talix_engine.months_added(d, months))
$$;
--@
-- Whole months when both days are the same day of the month or both are last days;
-- otherwise the rest counts in 31-day months, time of day included.
CREATE OR REPLACE FUNCTION talix_engine.months_between(a timestamp, b timestamp) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN pg_catalog.date_part('day', a) = pg_catalog.date_part('day', b)
                     OR (talix_engine.is_last_day(a) AND talix_engine.is_last_day(b))
                THEN ((pg_catalog.date_part('year', a) - pg_catalog.date_part('year', b)) * 12
                      + pg_catalog.date_part('month', a) - pg_catalog.date_part('month', b))::numeric
                ELSE talix_engine.div(
                         ((pg_catalog.date_part('year', a) - pg_catalog.date_part('year', b)) * 12
                          + pg_catalog.date_part('month', a) - pg_catalog.date_part('month', b))::numeric * 2678400
                         + (pg_catalog.date_part('day', a) - pg_catalog.date_part('day', b))::numeric * 86400
                         + EXTRACT(EPOCH FROM a - pg_catalog.date_trunc('day', a))
                         - EXTRACT(EPOCH FROM b - pg_catalog.date_trunc('day', b)),
                         2678400) END
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.last_day(d timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$
    SELECT pg_catalog.date_trunc('month', d) + interval '1 month' - interval '1 day' + (d - pg_catalog.date_trunc('day', d))
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.extract_field(field text, d timestamp) RETURNS numeric
LANGUAGE sql STABLE PARALLEL SAFE AS $$
    SELECT CASE WHEN d IS NULL OR field IS NULL THEN NULL
                WHEN field = 'YEAR' THEN pg_catalog.date_part('year', d)::numeric
                WHEN field = 'MONTH' THEN pg_catalog.date_part('month', d)::numeric
                WHEN field = 'DAY' THEN pg_catalog.date_part('day', d)::numeric
                ELSE talix_engine.fail('ORA-30076: invalid extract field for extract source')::numeric END
$$;
