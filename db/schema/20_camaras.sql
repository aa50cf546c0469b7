-- Warehouses, chambers, storage addresses and the opening history of the
-- chambers.

CREATE TABLE zelmo_mat.almoxarifado (
    codigo_almoxarifado numeric(6,0) PRIMARY KEY,
    codigo_empresa      numeric(4,0) NOT NULL REFERENCES zelmo_fis.empresa,
    descricao           varchar(60) NOT NULL
);
CREATE INDEX almoxarifado_empresa ON zelmo_mat.almoxarifado (codigo_empresa);

-- ID_CAMARA is the key, CODIGO_CAMARA the code users type and pick,
-- NUMERO_CAMARA the number painted on the door (the report's order).
CREATE TABLE zelmo_mat.camara (
    id_camara     numeric(10,0) PRIMARY KEY,
    codigo_camara numeric(6,0) NOT NULL UNIQUE,
    numero_camara numeric(4,0) NOT NULL,
    descricao     varchar(60) NOT NULL,
    ativo         numeric(1,0) NOT NULL DEFAULT 1 CHECK (ativo IN (0, 1)),
    -- 'C' chilling, 'E' frozen storage, 'T' freezing tunnel, 'M' maturation
    tipo_camara   varchar(1) NOT NULL CHECK (tipo_camara IN ('C', 'E', 'T', 'M')),
    capacidade    numeric(6,0)          -- half carcasses (chilling) or boxes
);

-- A storage address: a rail of a chamber, or a place outside any chamber.
CREATE TABLE zelmo_mat.endereco_almoxarifado (
    id_endereco_almoxarifado numeric(10,0) PRIMARY KEY,
    codigo_almoxarifado      numeric(6,0) NOT NULL REFERENCES zelmo_mat.almoxarifado,
    id_camara                numeric(10,0) REFERENCES zelmo_mat.camara,
    descricao                varchar(40) NOT NULL
);
CREATE INDEX endereco_almoxarifado_camara ON zelmo_mat.endereco_almoxarifado (id_camara);
CREATE INDEX endereco_almoxarifado_almoxarifado ON zelmo_mat.endereco_almoxarifado (codigo_almoxarifado);

-- One opening of a chamber for the carcasses of a slaughter date: when it
-- was closed (null while it is still being loaded) and whether its load
-- matures there. A chamber re-opened for the same date has several rows.
CREATE TABLE zelmo_pec.historico_abertura_camara (
    id_historico_abertura_camara numeric(10,0) PRIMARY KEY,
    id_camara                    numeric(10,0) NOT NULL REFERENCES zelmo_mat.camara,
    data_abate                   timestamp(0) without time zone NOT NULL
                                 CHECK (data_abate = date_trunc('day', data_abate)),
    data_abertura                timestamp(0) without time zone,
    data_fechamento_camara       timestamp(0) without time zone,
    maturacao                    numeric(1,0) CHECK (maturacao IN (0, 1))
);
CREATE INDEX historico_abertura_camara_data ON zelmo_pec.historico_abertura_camara (data_abate, id_camara);
CREATE INDEX historico_abertura_camara_camara ON zelmo_pec.historico_abertura_camara (id_camara);
