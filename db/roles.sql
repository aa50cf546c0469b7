-- Roles of the suite, shared by every database of the cluster.
--   ZELMO_USER  the role that owns the right to read the suite's objects; it
--               cannot log in and is enabled only through zelmo.habilita_papel.
--   login user  the database user the module connects as (psql variable
--               login_user); a member of ZELMO_USER without inheriting its
--               rights, so nothing of the suite is reachable before SET ROLE.
SELECT 'CREATE ROLE zelmo_user NOLOGIN'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zelmo_user') \gexec

SELECT format('CREATE ROLE %I LOGIN NOINHERIT', :'login_user')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'login_user') \gexec

SELECT format('ALTER ROLE %I LOGIN NOINHERIT PASSWORD %L', :'login_user', :'login_password') \gexec

SELECT format('GRANT zelmo_user TO %I', :'login_user') \gexec
