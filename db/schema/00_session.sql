-- Schemas, privileges and the session objects of the suite database.
--
-- Run by db/cluster as the cluster's superuser on an empty database, after
-- roles.sql. The role password is stored afterwards with
-- zelmo.define_senha_papel (db/senha_papel.sql).

CREATE SCHEMA zelmo;
CREATE SCHEMA zelmo_pec;
CREATE SCHEMA zelmo_mat;
CREATE SCHEMA zelmo_pcp;
CREATE SCHEMA zelmo_fis;

-- Nothing of the suite is reachable by the login user itself: tables and
-- functions are granted to the role ZELMO_USER, which a session takes only
-- with its password. Only the role check below is open to everyone.
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA zelmo TO PUBLIC;
GRANT USAGE ON SCHEMA zelmo_pec, zelmo_mat, zelmo_pcp, zelmo_fis TO zelmo_user;
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
ALTER DEFAULT PRIVILEGES GRANT EXECUTE ON FUNCTIONS TO zelmo_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA zelmo_pec, zelmo_mat, zelmo_pcp, zelmo_fis
    GRANT SELECT ON TABLES TO zelmo_user;

------------------------------------------------------------------------------
-- SET ROLE ZELMO_USER IDENTIFIED BY ...: the role password as a boundary.
--
-- The login user is no member of zelmo_user. A session that knows the
-- password runs, in one transaction:
--     SELECT zelmo.habilita_papel('ZELMO_USER', $1)   -- checks, grants
--     SET ROLE zelmo_user
--     SELECT zelmo.revoga_papel('ZELMO_USER')          -- takes it back
--     COMMIT
-- The grant and its revocation commit together, so no other session ever
-- sees the login user as a member; the role that was set stays set for this
-- session. A refused password rolls the whole transaction back.
--
-- Both functions belong to zelmo_gestor_papel (roles.sql), which administers
-- zelmo_user and nothing else: the code that grants the role runs without a
-- superuser's rights.
--
-- The password is kept only as a slow, salted hash: pgcrypto's crypt() with
-- Blowfish (bcrypt) at cost 10, 2^10 rounds of its key schedule, about 60 ms
-- of a core per hash (a salted SHA-256 took 1 µs), so a copy of
-- zelmo.papel_senha cannot be guessed at speed; and each refused try waits
-- a second before it fails, so neither can a session that calls
-- habilita_papel over and over.
------------------------------------------------------------------------------

-- pgcrypto (shipped with Debian's postgresql-15) in a schema of its own that
-- only the owner of the role functions may use.
CREATE SCHEMA zelmo_cripto;
REVOKE ALL ON SCHEMA zelmo_cripto FROM PUBLIC;
CREATE EXTENSION pgcrypto SCHEMA zelmo_cripto;
GRANT USAGE ON SCHEMA zelmo_cripto TO zelmo_gestor_papel;
GRANT EXECUTE ON FUNCTION zelmo_cripto.crypt(text, text) TO zelmo_gestor_papel;

CREATE TABLE zelmo.papel_senha (
    papel varchar(30) PRIMARY KEY,
    -- crypt()'s result: "$2a$", the cost, the salt and the hash in one text
    hash  text NOT NULL CHECK (hash LIKE '$2a$__$%')
);
REVOKE ALL ON zelmo.papel_senha FROM PUBLIC;
GRANT SELECT ON zelmo.papel_senha TO zelmo_gestor_papel;

-- The hash of a password under a salt: `sal` is a new salt of
-- gen_salt('bf', cost) or a stored hash, whose salt and cost crypt() reads
-- from its start; the right password gives that stored hash back.
CREATE FUNCTION zelmo.hash_senha(sal text, senha text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT
    AS $$ SELECT zelmo_cripto.crypt(senha, sal) $$;
REVOKE EXECUTE ON FUNCTION zelmo.hash_senha(text, text) FROM PUBLIC, zelmo_user;
GRANT EXECUTE ON FUNCTION zelmo.hash_senha(text, text) TO zelmo_gestor_papel;

-- Stores (or replaces) a role's password as its hash under a new salt.
-- Superusers only. The password must not be part of a statement's text:
-- db/senha_papel.sql hands it over as data (db/README.md, "The role scheme").
-- Blowfish reads no more than 72 bytes of a password: a longer one is
-- refused rather than cut.
CREATE FUNCTION zelmo.define_senha_papel(papel text, senha text) RETURNS void
    LANGUAGE plpgsql
    AS $$
BEGIN
    IF coalesce($2, '') = '' THEN
        RAISE EXCEPTION 'senha vazia para o papel %', upper($1);
    END IF;
    IF octet_length($2) > 72 THEN
        RAISE EXCEPTION 'a senha do papel % tem mais de 72 bytes, o que o Blowfish não lê', upper($1);
    END IF;
    INSERT INTO zelmo.papel_senha (papel, hash)
    VALUES (upper($1), zelmo.hash_senha(zelmo_cripto.gen_salt('bf', 10), $2))
        ON CONFLICT ON CONSTRAINT papel_senha_pkey
        DO UPDATE SET hash = excluded.hash;
END $$;
REVOKE EXECUTE ON FUNCTION zelmo.define_senha_papel(text, text) FROM PUBLIC, zelmo_user;

-- Checks the password and grants the role to the session's login user.
-- Staging rows of sessions that have ended are removed here too (see
-- clausula_in below).
CREATE FUNCTION zelmo.habilita_papel(papel text, senha text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$
DECLARE
    registro zelmo.papel_senha%ROWTYPE;
BEGIN
    -- Parameters by position: the function may be renamed or wrapped.
    SELECT * INTO registro FROM zelmo.papel_senha p WHERE p.papel = upper($1);
    IF NOT FOUND OR $2 IS NULL
       OR zelmo.hash_senha(registro.hash, $2) <> registro.hash THEN
        -- Guesses cannot be tried at the server's speed: a refusal waits a
        -- second first. The message names the role, never the password that
        -- was tried.
        PERFORM pg_sleep(1);
        RAISE EXCEPTION 'senha ausente ou inválida para o papel %', upper($1)
              USING ERRCODE = '28P01';
    END IF;
    EXECUTE format('GRANT %I TO %I', lower(registro.papel), session_user);
    -- Only the pid of another user's session is visible to this function's
    -- owner; a pid reused by a newer session keeps the old rows a little
    -- longer (the view never shows them) until that session ends too.
    DELETE FROM zelmo.clausula_in_dados d
     WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a
                        WHERE a.pid = split_part(d.sessao, '@', 1)::integer);
END $$;

-- Takes back the grant of habilita_papel; only roles that have a password.
CREATE FUNCTION zelmo.revoga_papel(papel text) RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$
DECLARE
    nome text;
BEGIN
    SELECT lower(p.papel) INTO nome FROM zelmo.papel_senha p WHERE p.papel = upper($1);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'o papel % não é habilitado por senha', upper($1);
    END IF;
    IF pg_has_role(session_user, nome, 'MEMBER') THEN
        EXECUTE format('REVOKE %I FROM %I', nome, session_user);
    END IF;
END $$;

ALTER FUNCTION zelmo.habilita_papel(text, text) OWNER TO zelmo_gestor_papel;
ALTER FUNCTION zelmo.revoga_papel(text) OWNER TO zelmo_gestor_papel;
GRANT EXECUTE ON FUNCTION zelmo.habilita_papel(text, text) TO PUBLIC;
GRANT EXECUTE ON FUNCTION zelmo.revoga_papel(text) TO PUBLIC;

------------------------------------------------------------------------------
-- National-language parameters and the session's company.
------------------------------------------------------------------------------
CREATE FUNCTION zelmo.set_nls_parameters() RETURNS void
    LANGUAGE sql
    AS $$ SELECT set_config('DateStyle', 'ISO, DMY', false); $$;

CREATE FUNCTION zelmo.pkg_zelmo__set_empresa(codigo numeric) RETURNS void
    LANGUAGE sql
    AS $$ SELECT set_config('zelmo.empresa', coalesce(codigo, 0)::text, false); $$;

CREATE FUNCTION zelmo.pkg_zelmo__get_empresa() RETURNS numeric
    LANGUAGE sql STABLE
    AS $$ SELECT coalesce(nullif(current_setting('zelmo.empresa', true), ''), '0')::numeric $$;

------------------------------------------------------------------------------
-- ZELMO.CLAUSULA_IN: session-private staging rows.
--
-- The rows live in one table keyed by the session (backend pid and the time
-- the backend started, so a later session that reuses the pid is another key);
-- the view shows, inserts and deletes only the current session's rows.
------------------------------------------------------------------------------
CREATE FUNCTION zelmo.sessao_atual() RETURNS text
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp
    AS $$ SELECT a.pid::text || '@' || a.backend_start::text
            FROM pg_stat_get_activity(pg_backend_pid()) a $$;

CREATE TABLE zelmo.clausula_in_dados (
    sessao   text NOT NULL DEFAULT zelmo.sessao_atual(),
    chave    numeric(10,0) NOT NULL,
    numero   numeric,
    data     timestamp(0) without time zone,
    caracter varchar(4000)
);
CREATE INDEX clausula_in_dados_sessao ON zelmo.clausula_in_dados (sessao, chave);
REVOKE ALL ON zelmo.clausula_in_dados FROM PUBLIC;
GRANT SELECT, DELETE ON zelmo.clausula_in_dados TO zelmo_gestor_papel;

CREATE VIEW zelmo.clausula_in WITH (security_barrier) AS
SELECT chave, numero, data, caracter
  FROM zelmo.clausula_in_dados
 WHERE sessao = zelmo.sessao_atual();
GRANT SELECT, INSERT, DELETE ON zelmo.clausula_in TO zelmo_user;

------------------------------------------------------------------------------
-- Companies (the logo is read by the module; the rest by the report).
------------------------------------------------------------------------------
CREATE TABLE zelmo_fis.empresa (
    codigo_empresa numeric(4,0) PRIMARY KEY,
    razao_social   varchar(60) NOT NULL,
    sif            varchar(10),
    cidade         varchar(40),
    uf             char(2),
    logotipo       bytea
);
