-- Roles of the suite, shared by every database of the cluster.
--
--   zelmo_user          holds the rights on the suite's objects. It cannot
--                       log in and has no members: a session takes it only
--                       by showing its password (SET ROLE ... IDENTIFIED BY,
--                       which the module runs as zelmo.habilita_papel, SET
--                       ROLE and zelmo.revoga_papel in one transaction).
--   zelmo_gestor_papel  administers zelmo_user (ADMIN OPTION) and owns the
--                       two functions that grant and take back the role. It
--                       cannot log in and inherits nothing, so the only code
--                       that runs with its rights is those two functions.
--                       In each database it reads the password's hash and
--                       may call pgcrypto's crypt() to check a password
--                       (schema/00_session.sql), nothing else.
--   login user          the database user the module connects as (psql
--                       variable login_user). A member of nothing: outside
--                       the role transaction it reaches nothing of the suite,
--                       and a plain SET ROLE zelmo_user is refused.
--
-- The login password comes from the environment variable
-- R08_PG_LOGIN_PASSWORD (never from the command line, where every local user
-- could read it). Run as a superuser:
--   R08_PG_LOGIN_PASSWORD=... psql -v login_user=operador -f roles.sql

-- This session carries a password in the text of ALTER ROLE: keep its
-- statements out of the server's log whatever the log settings say.
SET log_statement = 'none';
SET log_min_error_statement = 'panic';
SET log_min_duration_statement = -1;

\getenv login_password R08_PG_LOGIN_PASSWORD
\if :{?login_password}
\else
DO $$ BEGIN RAISE EXCEPTION 'defina R08_PG_LOGIN_PASSWORD com a senha do usuário de login'; END $$;
\endif

SELECT 'CREATE ROLE zelmo_user NOLOGIN'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelmo_user') \gexec

SELECT 'CREATE ROLE zelmo_gestor_papel NOLOGIN NOINHERIT'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelmo_gestor_papel') \gexec
ALTER ROLE zelmo_gestor_papel NOLOGIN NOINHERIT;
GRANT zelmo_user TO zelmo_gestor_papel WITH ADMIN OPTION;

SELECT format('CREATE ROLE %I LOGIN NOINHERIT', :'login_user')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'login_user') \gexec

SELECT format('ALTER ROLE %I LOGIN NOINHERIT PASSWORD %L', :'login_user', :'login_password') \gexec

-- Nobody but its administrator holds zelmo_user; a database set up by an
-- older scheme had the login user as a member.
SELECT format('REVOKE zelmo_user FROM %I', m.rolname)
  FROM pg_auth_members a
  JOIN pg_roles r ON r.oid = a.roleid
  JOIN pg_roles m ON m.oid = a.member
 WHERE r.rolname = 'zelmo_user' AND m.rolname <> 'zelmo_gestor_papel' \gexec

-- The role password travels as a bound parameter. Should the server ever
-- log the login user's statements (log_statement, log_min_duration_statement),
-- their parameters stay out of the log.
SELECT format('ALTER ROLE %I SET log_parameter_max_length = 0', :'login_user') \gexec
SELECT format('ALTER ROLE %I SET log_parameter_max_length_on_error = 0', :'login_user') \gexec
