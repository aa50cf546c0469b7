-- Stores (or replaces) the password of the role ZELMO_USER in the database
-- psql is connected to. Run as a superuser, with the password as the one
-- line psql reads on its standard input:
--
--     psql -d DATABASE -f db/senha_papel.sql < FILE
--     printf '%s\n' "$ZELMO_ROLE_PASSWORD" | psql -d DATABASE -f db/senha_papel.sql
--
-- (FILE readable only by its owner; printf is a shell builtin, so the
-- password is on no process's command line.) The password reaches the
-- server as the data of a COPY, never inside a statement's text: neither
-- pg_stat_activity nor the server's log, whatever its settings, can show it.
-- The line is taken as it stands (blanks, quotes and backslashes included);
-- the database keeps only its slow, salted hash (zelmo.define_senha_papel).

\set ON_ERROR_STOP on
BEGIN;
CREATE TEMPORARY TABLE senha_nova (senha text) ON COMMIT DROP;
-- Separator and quote characters no password holds: the line is one value.
\copy senha_nova FROM pstdin WITH (FORMAT csv, DELIMITER E'\x01', QUOTE E'\x02')
DO $$
BEGIN
    IF (SELECT count(*) FROM senha_nova) <> 1 THEN
        RAISE EXCEPTION 'esperada uma linha com a senha do papel ZELMO_USER na entrada';
    END IF;
    PERFORM zelmo.define_senha_papel('ZELMO_USER', (SELECT senha FROM senha_nova));
END $$;
COMMIT;
