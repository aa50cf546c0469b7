-- Registers the report reads: who may see which company, production lines,
-- per-company switches, destinations (habilitações), declassification
-- reasons, control points, cattle owners and their rural properties.
--
-- Types follow the suite's Oracle columns (NUMBER -> numeric, VARCHAR2 ->
-- varchar, DATE -> timestamp(0)); names are unquoted. Tables of the zelmo_*
-- schemas other than zelmo are readable by ZELMO_USER through the default
-- privileges set in 00_session.sql.

------------------------------------------------------------------------------
-- Companies each login user may see (read by ZELMO.PERMISSAO_EMPRESA).
------------------------------------------------------------------------------
CREATE TABLE zelmo.usuario_empresa (
    usuario        varchar(30) NOT NULL,   -- login user, upper case as Oracle writes it
    codigo_empresa numeric(4,0) NOT NULL REFERENCES zelmo_fis.empresa,
    PRIMARY KEY (usuario, codigo_empresa),
    CHECK (usuario = upper(usuario))
);
REVOKE ALL ON zelmo.usuario_empresa FROM PUBLIC;

------------------------------------------------------------------------------
-- Production lines.
------------------------------------------------------------------------------
CREATE TABLE zelmo_pcp.linha_producao (
    id_linha_producao numeric(10,0) PRIMARY KEY,
    codigo_empresa    numeric(4,0) NOT NULL REFERENCES zelmo_fis.empresa,
    descricao         varchar(60) NOT NULL,
    sif               varchar(10),          -- the line's own inspection number, when it has one
    local_producao    varchar(60),          -- where the line stands, when not the company's town
    ativa             numeric(1,0) NOT NULL DEFAULT 1 CHECK (ativa IN (0, 1)),
    tipo_processo     varchar(1) NOT NULL   -- 'M' slaughter, 'D' boning, 'I' processing
                      CHECK (tipo_processo IN ('M', 'D', 'I'))
);
CREATE INDEX linha_producao_empresa ON zelmo_pcp.linha_producao (codigo_empresa);

------------------------------------------------------------------------------
-- Per-company switches. A company without a row reads as all switches 0.
------------------------------------------------------------------------------
CREATE TABLE zelmo_pec.parametros (
    codigo_empresa                 numeric(4,0) PRIMARY KEY REFERENCES zelmo_fis.empresa,
    -- 1: sides A and B are classified separately; otherwise per carcass.
    utiliza_desclassificacao_banda numeric(1,0),
    -- 1: reports print their emission date and time.
    data_emissao_relatorio         numeric(1,0)
);

------------------------------------------------------------------------------
-- Destinations (habilitações): markets a carcass may be sent to, known to
-- users by SIGLA. Kind 'P' is a destination a lot or carcass is classified
-- for; kind 'C' a quota or list within one (e.g. a tariff quota), which a
-- carcass may conform to but is never classified for.
------------------------------------------------------------------------------
CREATE TABLE zelmo_pec.destino_abate (
    id_destino_abate numeric(10,0) PRIMARY KEY,
    sigla            varchar(10) NOT NULL UNIQUE,
    descricao        varchar(60) NOT NULL,
    tipo_destino     varchar(1) NOT NULL CHECK (tipo_destino IN ('P', 'C')),
    prioridade       numeric(4,0),
    limite_ph        numeric(4,2),          -- highest pH the destination accepts; null: no limit
    ativo            numeric(1,0) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

------------------------------------------------------------------------------
-- Declassification (anomaly) reasons: CODIGO is what anomaly lists show,
-- SIGLA what a carcass record names as its reason.
------------------------------------------------------------------------------
CREATE TABLE zelmo_pec.motivo_desclassificacao (
    codigo    numeric(6,0) PRIMARY KEY,
    sigla     varchar(10) NOT NULL UNIQUE,
    descricao varchar(100) NOT NULL
);

------------------------------------------------------------------------------
-- Control points of the slaughter floor, in the order a carcass passes them.
-- The view lists the points in use; anomalies recorded at a point that has
-- since been retired stay in the history but are missing from the view.
------------------------------------------------------------------------------
CREATE TABLE zelmo_pec.ponto_controle (
    ponto_controle varchar(10) PRIMARY KEY,
    descricao      varchar(60) NOT NULL,
    ordem          numeric(4,0) NOT NULL,
    ativo          numeric(1,0) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1))
);

CREATE VIEW zelmo_pec.v_descricao_ponto_controle AS
SELECT p.ponto_controle, p.descricao, p.ordem
  FROM zelmo_pec.ponto_controle p
 WHERE p.ativo = 1;

------------------------------------------------------------------------------
-- Cattle owners and their rural properties.
------------------------------------------------------------------------------
CREATE TABLE zelmo_pec.pecuarista (
    id_pecuarista numeric(10,0) PRIMARY KEY,
    nome          varchar(60) NOT NULL,
    cpf_cnpj      varchar(18)
);

CREATE TABLE zelmo_pec.propriedade_rural (
    id_propriedade_rural numeric(10,0) PRIMARY KEY,
    id_pecuarista        numeric(10,0) NOT NULL REFERENCES zelmo_pec.pecuarista,
    nome                 varchar(60) NOT NULL,
    municipio            varchar(40),
    uf                   varchar(2)
);
CREATE INDEX propriedade_rural_pecuarista ON zelmo_pec.propriedade_rural (id_pecuarista);
