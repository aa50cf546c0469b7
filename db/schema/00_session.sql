-- Schemas, privileges and the session objects of the suite database.
--
-- Run by db/cluster as the cluster's superuser on an empty database, with the
-- psql variables login_user (the user the module logs in as) and
-- role_password (the password of ZELMO_USER; only its salted hash is kept).

CREATE SCHEMA zelmo;
CREATE SCHEMA zelmo_pec;
CREATE SCHEMA zelmo_mat;
CREATE SCHEMA zelmo_pcp;
CREATE SCHEMA zelmo_fis;

-- Nothing of the suite is reachable by the login user itself: tables and
-- functions are granted to the role ZELMO_USER, which the login user holds
-- without inheriting it. Only the role check below is open to everyone.
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA zelmo TO PUBLIC;
GRANT USAGE ON SCHEMA zelmo_pec, zelmo_mat, zelmo_pcp, zelmo_fis TO zelmo_user;
ALTER DEFAULT PRIVILEGES REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
ALTER DEFAULT PRIVILEGES GRANT EXECUTE ON FUNCTIONS TO zelmo_user;
ALTER DEFAULT PRIVILEGES IN SCHEMA zelmo_pec, zelmo_mat, zelmo_pcp, zelmo_fis
    GRANT SELECT ON TABLES TO zelmo_user;

------------------------------------------------------------------------------
-- SET ROLE ZELMO_USER IDENTIFIED BY ...: the password check.
------------------------------------------------------------------------------
CREATE TABLE zelmo.papel_senha (
    papel varchar(30) PRIMARY KEY,
    sal   varchar(64) NOT NULL,
    hash  varchar(64) NOT NULL
);
REVOKE ALL ON zelmo.papel_senha FROM PUBLIC;

CREATE FUNCTION zelmo.hash_senha(sal text, senha text) RETURNS text
    LANGUAGE sql IMMUTABLE STRICT
    AS $$ SELECT encode(sha256(convert_to(sal || senha, 'UTF8')), 'hex') $$;
REVOKE EXECUTE ON FUNCTION zelmo.hash_senha(text, text) FROM PUBLIC, zelmo_user;

INSERT INTO zelmo.papel_senha (papel, sal, hash)
SELECT 'ZELMO_USER', s.sal, zelmo.hash_senha(s.sal, :'role_password')
  FROM (SELECT md5(gen_random_uuid()::text) AS sal) s;

-- Staging rows of sessions that have ended are removed when a session enables
-- its role (see clausula_in below).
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
    DELETE FROM zelmo.clausula_in_dados d
     WHERE d.sessao NOT IN (SELECT a.pid::text || '@' || a.backend_start::text
                              FROM pg_stat_activity a
                             WHERE a.backend_start IS NOT NULL);
END $$;
GRANT EXECUTE ON FUNCTION zelmo.habilita_papel(text, text) TO PUBLIC;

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
