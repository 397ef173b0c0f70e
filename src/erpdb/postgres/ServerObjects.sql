-- The ERP's server objects on the shared server, with the answers the embedded engine
-- gives: the session context package, the permission flags, the error-message function,
-- the accounting-inconsistency package, the company permission and the vehicle
-- description; the role check; the trigger that stages an on-line accounting failure.
-- A package's routine is a function of its schema named PACKAGE__ROUTINE; a procedure is
-- a function returning void. The session context lives in the session's talix.* settings.
-- Made after the ERP schema, whose tables the bodies read.
--
-- The installer sends one statement at a time, split at each line holding only "--@".
CREATE EXTENSION IF NOT EXISTS pgcrypto WITH SCHEMA talix_engine;
--@
-- Role passwords as bcrypt hashes, readable by no session user: enable_role checks them
-- with the owner's rights.
CREATE TABLE IF NOT EXISTS talix_engine.role_secrets (name text PRIMARY KEY, hash text NOT NULL);
--@
REVOKE ALL ON talix_engine.role_secrets FROM PUBLIC;
--@
CREATE OR REPLACE FUNCTION talix_engine.set_role_password(role text, password text) RETURNS void
LANGUAGE sql AS $$
    INSERT INTO talix_engine.role_secrets (name, hash)
    VALUES (upper(role), talix_engine.crypt(password, talix_engine.gen_salt('bf')))
    ON CONFLICT (name) DO UPDATE SET hash = EXCLUDED.hash
$$;
--@
REVOKE ALL ON FUNCTION talix_engine.set_role_password(text, text) FROM PUBLIC;
--@
-- The roles a session enabled with their password are rows of a temporary table of the
-- session that the owner's enable_role makes and owns: it ends with the session, and the
-- session cannot write it, so no setting of its own gives it a role. A table of that name
-- the session made itself is not taken for it.
CREATE OR REPLACE FUNCTION talix_engine.holds_enabled_roles() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT coalesce((SELECT c.relowner = (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = current_user)
                     FROM pg_catalog.pg_class c WHERE c.oid = pg_catalog.to_regclass('pg_temp.talix_enabled_roles')), false)
$$;
--@
CREATE OR REPLACE FUNCTION talix_engine.enable_role(role text, password text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
DECLARE
    stored text;
BEGIN
    SELECT hash INTO stored FROM talix_engine.role_secrets WHERE name = upper(role);
    IF stored IS NULL THEN
        RAISE EXCEPTION USING ERRCODE = 'P0001', MESSAGE = format('ORA-01919: role ''%s'' does not exist', upper(role));
    END IF;
    IF password IS NULL OR talix_engine.crypt(password, stored) <> stored THEN
        RAISE EXCEPTION USING ERRCODE = 'P0001',
            MESSAGE = format('ORA-01979: missing or invalid password for role ''%s''', upper(role));
    END IF;
    IF pg_catalog.to_regclass('pg_temp.talix_enabled_roles') IS NULL THEN
        CREATE TEMPORARY TABLE talix_enabled_roles (name text PRIMARY KEY);
    END IF;
    IF NOT talix_engine.holds_enabled_roles() THEN
        RAISE EXCEPTION USING ERRCODE = '42501', MESSAGE = 'a table of the session stands where its roles are kept';
    END IF;
    INSERT INTO pg_temp.talix_enabled_roles (name) VALUES (upper(role)) ON CONFLICT DO NOTHING;
END
$$;
--@
-- Whether this session enabled the role with its password.
CREATE OR REPLACE FUNCTION talix_engine.role_enabled(role text) RETURNS boolean
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF NOT talix_engine.holds_enabled_roles() THEN
        RETURN false;  -- planned apart: the table may not be there
    END IF;
    RETURN EXISTS (SELECT 1 FROM pg_temp.talix_enabled_roles WHERE name = upper(role));
END
$$;
--@
CREATE OR REPLACE FUNCTION talix.set_nls_parameters() RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('talix.decimal_separator', ',', false), set_config('talix.group_separator', '.', false),
           set_config('talix.date_format', 'DD/MM/YYYY', false)
$$;
--@
CREATE OR REPLACE FUNCTION talix.pkg_talix__set_empresa(code numeric) RETURNS void
LANGUAGE sql AS $$
    SELECT set_config('talix.company', coalesce(code::text, ''), false)
$$;
--@
CREATE OR REPLACE FUNCTION talix.pkg_talix__get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('talix.company', true), '')::numeric
$$;
--@
-- A flag of the user's row in TALIX.PERMISSAO_USUARIO; NULL when the user has none.
CREATE OR REPLACE FUNCTION talix.pkg_talix__get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_insert FROM talix.permissao_usuario WHERE usuario = upper(session_user)
$$;
--@
CREATE OR REPLACE FUNCTION talix.pkg_talix__get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_update FROM talix.permissao_usuario WHERE usuario = upper(session_user)
$$;
--@
CREATE OR REPLACE FUNCTION talix.pkg_talix__get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT no_delete FROM talix.permissao_usuario WHERE usuario = upper(session_user)
$$;
--@
CREATE OR REPLACE FUNCTION talix.permissao_empresa(code numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM talix.empresa_usuario
                             WHERE usuario = upper(session_user) AND codigo_empresa = code) THEN 1 ELSE 0 END
$$;
--@
-- Description, make and model of the vehicle, each given, joined by one blank. STABLE as
-- concat_ws is: declared IMMUTABLE it would never be inlined into the list's query.
CREATE OR REPLACE FUNCTION talix_fro.descricao_equipamento__row(code numeric, descricao text, marca text, modelo text)
RETURNS text LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN code IS NOT NULL THEN
        nullif(concat_ws(' ', nullif(btrim(descricao), ''), nullif(btrim(marca), ''), nullif(btrim(modelo), '')), '')
    END
$$;
--@
CREATE OR REPLACE FUNCTION talix_fro.descricao_equipamento(code numeric) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT talix_fro.descricao_equipamento__row(e.codigo_equipamento, e.descricao, e.marca, e.modelo)
    FROM talix_fro.equipamento e WHERE e.codigo_equipamento = code
$$;
--@
-- What the user reads for the errors the database raises: what happened, then on a line
-- of its own what to do. Anything else shows its own text.
CREATE OR REPLACE FUNCTION talix.pkg_erro__mensagem_erro(message text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT coalesce(CASE (substring(message FROM 'ORA-(\d{5})'))::integer
        WHEN 1 THEN E'Registro já cadastrado.\nJá existe um registro com esta chave.'
        WHEN 1400 THEN 'Campo obrigatório não informado.'
        WHEN 1407 THEN 'Campo obrigatório não informado.'
        WHEN 2290 THEN 'Valor não permitido para o campo.'
        WHEN 2291 THEN E'Registro relacionado não encontrado.\nVerifique os códigos informados.'
        WHEN 2292 THEN E'Registro não pode ser excluído.\nExistem registros que dependem dele.'
        WHEN 1476 THEN E'Divisão por zero no cálculo.\nVerifique os parâmetros cadastrados.'
        WHEN 1722 THEN 'Número inválido.'
        WHEN 12899 THEN 'Valor maior que o tamanho permitido para o campo.'
        WHEN 54 THEN E'Registro em uso por outro usuário.\nTente novamente em instantes.'
    END, nullif(message, ''))
$$;
--@
CREATE OR REPLACE FUNCTION talix_fis.pkg_inconsistencia_contabil__grava_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    INSERT INTO talix_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro FROM talix_fis.inconsistencia_pendente
$$;
--@
CREATE OR REPLACE FUNCTION talix_fis.pkg_inconsistencia_contabil__zera_inconsistencia() RETURNS void
LANGUAGE sql AS $$
    DELETE FROM talix_fis.inconsistencia_pendente
$$;
--@
-- A row in TALIX_FIS.INCONSISTENCIA_PENDENTE makes every write of a temperature check fail
-- with a CTB_ONLINE error until the package clears it: how tests and the demo stage a
-- failure of the on-line accounting.
CREATE OR REPLACE FUNCTION talix_engine.ctb_online_check() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF EXISTS (SELECT 1 FROM talix_fis.inconsistencia_pendente) THEN
        RAISE EXCEPTION USING ERRCODE = 'P0001',
            MESSAGE = 'ORA-20101: CTB_ONLINE - Inconsistência na contabilização on-line. Verifique as inconsistências contábeis.';
    END IF;
    RETURN CASE WHEN TG_OP = 'DELETE' THEN OLD ELSE NEW END;
END
$$;
--@
CREATE OR REPLACE TRIGGER ctb_online BEFORE INSERT OR UPDATE OR DELETE ON talix_fro.equipamento_ctl_temperatura
FOR EACH ROW EXECUTE FUNCTION talix_engine.ctb_online_check();
--@
-- The ERP's role: a workstation's login role is made a member of it (see the README), and so
-- may read and write the ERP's tables (the permissions and the checks within the limits at
-- the end), number checks and read the engine's bookkeeping; it cannot read the role secrets.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = 'talix_user') THEN
        CREATE ROLE talix_user NOLOGIN;
    END IF;
END
$$;
--@
DO $$
DECLARE
    erp_schema text;
BEGIN
    FOR erp_schema IN SELECT DISTINCT lower(split_part(name, '.', 1)) FROM talix_engine.relations WHERE name LIKE '%.%' LOOP
        EXECUTE format('GRANT USAGE ON SCHEMA %I TO talix_user', erp_schema);
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA %I TO talix_user', erp_schema);
        EXECUTE format('GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA %I TO talix_user', erp_schema);
    END LOOP;
END
$$;
--@
GRANT USAGE ON SCHEMA talix_engine TO talix_user;
--@
GRANT SELECT ON talix_engine.relations, talix_engine.columns, talix_engine.sequences TO talix_user;
--@
-- Who may work with which company, and with which rights, is the owner's to say: a
-- workstation reads it and cannot give itself more.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON talix.empresa_usuario, talix.permissao_usuario FROM talix_user;
--@
-- A workstation sees and changes the checks of the companies its user may work with, and
-- only once it has enabled the ERP's role with the role's password. The owner, who makes
-- and keeps the database, is not bound by it.
ALTER TABLE talix_fro.equipamento_ctl_temperatura ENABLE ROW LEVEL SECURITY;
--@
DROP POLICY IF EXISTS company_permission ON talix_fro.equipamento_ctl_temperatura;
--@
CREATE POLICY company_permission ON talix_fro.equipamento_ctl_temperatura TO talix_user
    USING ((SELECT talix_engine.role_enabled('TALIX_USER')) AND talix.permissao_empresa(codigo_empresa) = 1)
    WITH CHECK ((SELECT talix_engine.role_enabled('TALIX_USER')) AND talix.permissao_empresa(codigo_empresa) = 1);
