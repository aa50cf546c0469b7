-- Slaughter: purchase orders, lots, identification documents, typings,
-- carcasses, anomalies at control points and the destinations each carcass
-- side conforms to.
--
-- Slaughter dates hold no time of day: the report compares them with the
-- chosen date for equality.

CREATE TABLE zelmo_pec.ordem_compra_gado (
    id_ordem_compra_gado numeric(10,0) PRIMARY KEY,
    codigo_empresa       numeric(4,0) NOT NULL REFERENCES zelmo_fis.empresa,
    id_linha_producao    numeric(10,0) NOT NULL REFERENCES zelmo_pcp.linha_producao,
    id_pecuarista        numeric(10,0) REFERENCES zelmo_pec.pecuarista,
    id_propriedade_rural numeric(10,0) REFERENCES zelmo_pec.propriedade_rural,
    data_compra          timestamp(0) without time zone,
    quantidade           numeric(5,0)
);
CREATE INDEX ordem_compra_gado_linha ON zelmo_pec.ordem_compra_gado (id_linha_producao);
CREATE INDEX ordem_compra_gado_empresa ON zelmo_pec.ordem_compra_gado (codigo_empresa);

-- A slaughter lot: the animals of one order slaughtered together. Every lot
-- has a destination, the last fallback of a carcass's destination.
CREATE TABLE zelmo_pec.lote_abate (
    id_lote_abate        numeric(10,0) PRIMARY KEY,
    id_ordem_compra_gado numeric(10,0) NOT NULL REFERENCES zelmo_pec.ordem_compra_gado,
    id_destino_abate     numeric(10,0) NOT NULL REFERENCES zelmo_pec.destino_abate,
    sequencia            numeric(6,0) NOT NULL,
    data                 timestamp(0) without time zone NOT NULL
                         CHECK (data = date_trunc('day', data)),
    quantidade           numeric(4,0)
);
CREATE INDEX lote_abate_ordem ON zelmo_pec.lote_abate (id_ordem_compra_gado);
CREATE INDEX lote_abate_data ON zelmo_pec.lote_abate (data, sequencia);

-- Animal identification document (DIA) of a traced animal.
CREATE TABLE zelmo_pec.dia (
    id_dia          numeric(10,0) PRIMARY KEY,
    numero_dia      numeric(15,0) NOT NULL,
    desclassificado numeric(1,0) NOT NULL DEFAULT 0 CHECK (desclassificado IN (0, 1)),
    data_emissao    timestamp(0) without time zone
);

-- Typing of a carcass side. GRAXARIA 1 sends the carcass to rendering, with
-- MOTIVO_DESCLASSIFICACAO as the reason shown in its place.
CREATE TABLE zelmo_pec.tipificacao_gado (
    id_tipificacao_gado     numeric(10,0) PRIMARY KEY,
    sexo                    varchar(1) CHECK (sexo IN ('M', 'F', 'C')),
    maturidade              numeric(1,0),   -- permanent teeth: 0, 2, 4, 6 or 8
    acabamento              numeric(1,0),   -- fat cover, 1 (none) to 5 (excessive)
    peso                    numeric(6,2),   -- kilograms
    graxaria                numeric(1,0) DEFAULT 0 CHECK (graxaria IN (0, 1)),
    motivo_desclassificacao varchar(200)
);

-- One slaughtered animal. The columns without suffix describe side A, the
-- _B columns side B; side B without an address of its own hangs at side
-- A's. The destination of a side is the one given at the chamber, else the
-- one given at the final classification, else the lot's.
CREATE TABLE zelmo_pec.registro_abate (
    id_registro_abate          numeric(10,0) PRIMARY KEY,
    id_lote_abate              numeric(10,0) NOT NULL REFERENCES zelmo_pec.lote_abate,
    codigo_empresa             numeric(4,0) NOT NULL REFERENCES zelmo_fis.empresa,
    data_abate                 timestamp(0) without time zone NOT NULL
                               CHECK (data_abate = date_trunc('day', data_abate)),
    sequencia_abate            numeric(6,0) NOT NULL,
    numero_brinco              numeric(15,0),   -- ear tag of a traced animal
    id_dia                     numeric(10,0) REFERENCES zelmo_pec.dia,
    id_tipificacao             numeric(10,0) REFERENCES zelmo_pec.tipificacao_gado,
    id_tipificacao_b           numeric(10,0) REFERENCES zelmo_pec.tipificacao_gado,
    id_endereco_almoxarifado   numeric(10,0) REFERENCES zelmo_mat.endereco_almoxarifado,
    id_endereco_almoxarifado_b numeric(10,0) REFERENCES zelmo_mat.endereco_almoxarifado,
    procedencia_camara         numeric(10,0) REFERENCES zelmo_pec.destino_abate,
    procedencia_camara_b       numeric(10,0) REFERENCES zelmo_pec.destino_abate,
    procedencia_classfinal     numeric(10,0) REFERENCES zelmo_pec.destino_abate,
    procedencia_classfinal_b   numeric(10,0) REFERENCES zelmo_pec.destino_abate,
    -- 'EX' fit for export, 'NE' not for export, 'NR' not traced; null until classified
    resultado_classificacao    varchar(2) CHECK (resultado_classificacao IN ('EX', 'NE', 'NR')),
    motivo_desclassificacao    varchar(10) REFERENCES zelmo_pec.motivo_desclassificacao (sigla)
);
-- The report reads a day's carcasses through their lots, and a chamber's
-- through the addresses of each side.
CREATE INDEX registro_abate_data_lote ON zelmo_pec.registro_abate (data_abate, id_lote_abate);
CREATE INDEX registro_abate_lote ON zelmo_pec.registro_abate (id_lote_abate);
CREATE INDEX registro_abate_endereco ON zelmo_pec.registro_abate (id_endereco_almoxarifado, data_abate);
CREATE INDEX registro_abate_endereco_b ON zelmo_pec.registro_abate
    (COALESCE(id_endereco_almoxarifado_b, id_endereco_almoxarifado), data_abate);

-- Anomalies recorded for a carcass side ('A', 'B') or a whole carcass
-- ('AB') at a control point, with the classification result they led to.
CREATE TABLE zelmo_pec.historico_anomalia (
    id_historico_anomalia   numeric(10,0) PRIMARY KEY,
    id_registro_abate       numeric(10,0) NOT NULL REFERENCES zelmo_pec.registro_abate,
    ponto_controle          varchar(10) NOT NULL REFERENCES zelmo_pec.ponto_controle,
    codigo_motivo           numeric(6,0) NOT NULL REFERENCES zelmo_pec.motivo_desclassificacao,
    resultado_classificacao varchar(2) CHECK (resultado_classificacao IN ('EX', 'NE', 'NR')),
    banda                   varchar(2) NOT NULL CHECK (banda IN ('A', 'B', 'AB')),
    data_registro           timestamp(0) without time zone
);
CREATE INDEX historico_anomalia_registro ON zelmo_pec.historico_anomalia (id_registro_abate, banda);

-- Destinations a carcass side conforms to, as the chamber classification
-- recorded them (pH within the destination's limit, animal and property
-- eligible). A whole carcass conforms to the destinations of both sides.
CREATE TABLE zelmo_pec.registro_abate_destino (
    id_registro_abate numeric(10,0) NOT NULL REFERENCES zelmo_pec.registro_abate,
    banda             varchar(1) NOT NULL CHECK (banda IN ('A', 'B')),
    id_destino_abate  numeric(10,0) NOT NULL REFERENCES zelmo_pec.destino_abate,
    PRIMARY KEY (id_registro_abate, banda, id_destino_abate)
);
