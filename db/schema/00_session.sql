-- Schemas, privileges and the session objects of the suite database.
--
-- Run by db/cluster as the cluster's superuser on an empty database, after
-- roles.sql. The role password is stored afterwards with
-- zelmo.define_senha_papel.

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
------------------------------------------------------------------------------
CREATE TABLE zelmo.papel_senha (
    papel varchar(30) PRIMARY KEY,
    sal   varchar(64) NOT NULL,
    hash  varchar(64) NOT NULL
);
REVOKE ALL ON zelmo.papel_senha FROM PUBLIC;
GRANT SELECT ON zelmo.papel_senha TO zelmo_gestor_papel;

CREATE FUNCTION zelmo.hash_senha(sal text, senha text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT
    AS $$ SELECT encode(sha256(convert_to(sal || senha, 'UTF8')), 'hex') $$;
REVOKE EXECUTE ON FUNCTION zelmo.hash_senha(text, text) FROM PUBLIC, zelmo_user;
GRANT EXECUTE ON FUNCTION zelmo.hash_senha(text, text) TO zelmo_gestor_papel;

-- Stores (or replaces) a role's password as a salted hash. Superusers only;
-- run it in a session whose statements the server does not log (db/cluster
-- does), since the password is part of the call's text.
CREATE FUNCTION zelmo.define_senha_papel(papel text, senha text) RETURNS void
    LANGUAGE sql
    AS $$
INSERT INTO zelmo.papel_senha (papel, sal, hash)
SELECT upper($1), s.sal, zelmo.hash_senha(s.sal, $2)
  FROM (SELECT md5(gen_random_uuid()::text) AS sal) s
    ON CONFLICT ON CONSTRAINT papel_senha_pkey
    DO UPDATE SET sal = excluded.sal, hash = excluded.hash;
$$;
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
       OR zelmo.hash_senha(registro.sal, $2) <> registro.hash THEN
        -- The message names the role, never the password that was tried.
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
