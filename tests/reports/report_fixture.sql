-- A slaughter day (10/05/2024) small enough to know every answer. Each
-- carcass is there to show one behaviour; the comments say which.
--
-- Line 1 (company 1, sides classified separately):
--   chamber 101 (code 3, number 1): one opening, with maturation
--   chamber 102 (code 7, number 2): two openings (closed 11:00 and 17:00)
--   chamber 103 (code 9, number 4): no opening record
--   chamber 104 is storage and 105 inactive: never in the report
-- Line 2 (company 2, no parameters row: per whole carcass): chamber 201.

INSERT INTO zelmo_fis.empresa (codigo_empresa, razao_social, sif, cidade, uf) VALUES
    (1, 'FRIGORIFICO UM', '1234', 'CAMPO GRANDE', 'MS'),
    (2, 'FRIGORIFICO DOIS', '5678', 'GOIANIA', 'GO'),
    (3, 'FRIGORIFICO TRES', '9999', 'CUIABA', 'MT');
-- The test user's permissions are added by the test (it knows the user).

INSERT INTO zelmo_pec.parametros (codigo_empresa, utiliza_desclassificacao_banda, data_emissao_relatorio)
VALUES (1, 1, 1);

INSERT INTO zelmo_pcp.linha_producao
    (id_linha_producao, codigo_empresa, descricao, sif, local_producao, ativa, tipo_processo) VALUES
    (1, 1, 'ABATE UM', NULL, NULL, 1, 'M'),
    (2, 2, 'ABATE DOIS', '777', 'UNIDADE NORTE', 1, 'M'),
    (3, 1, 'DESOSSA', NULL, NULL, 1, 'D'),
    (4, 1, 'ABATE PARADO', NULL, NULL, 0, 'M'),
    (5, 3, 'ABATE TRES', NULL, NULL, 1, 'M');

INSERT INTO zelmo_pec.destino_abate
    (id_destino_abate, sigla, descricao, tipo_destino, prioridade, limite_ph, ativo) VALUES
    (1, 'UE', 'UNIAO EUROPEIA', 'P', 1, 5.80, 1),
    (2, 'CHN', 'CHINA', 'P', 2, 6.00, 1),
    (3, 'HIL', 'COTA HILTON', 'C', 3, 5.80, 1),
    (4, 'MI', 'MERCADO INTERNO', 'P', 4, NULL, 1);

INSERT INTO zelmo_pec.motivo_desclassificacao (codigo, sigla, descricao)
SELECT 12, 'HEM', 'HEMATOMA'
UNION ALL SELECT 15, 'ABS', 'ABSCESSO'
UNION ALL SELECT n, 'M' || n, 'MOTIVO ' || n FROM generate_series(30, 45) n;

INSERT INTO zelmo_pec.ponto_controle (ponto_controle, descricao, ordem, ativo) VALUES
    ('EVI', 'EVISCERACAO', 2, 1),
    ('PH', 'MEDICAO DE PH', 7, 1),
    ('CAM', 'CAMARA', 8, 1),
    ('DES', 'DESOSSA', 9, 1),
    ('LAV', 'LAVAGEM', 3, 0);           -- retired: missing from the view

INSERT INTO zelmo_pec.pecuarista (id_pecuarista, nome) VALUES (1, 'JOAO DA SILVA');
INSERT INTO zelmo_pec.propriedade_rural (id_propriedade_rural, id_pecuarista, nome, municipio, uf)
VALUES (1, 1, 'FAZENDA BOA VISTA', 'CAMPO GRANDE', 'MS');

INSERT INTO zelmo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES
    (10, 1, 'CAMARAS UM'), (20, 2, 'CAMARAS DOIS');

INSERT INTO zelmo_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara) VALUES
    (101, 3, 1, 'CAMARA UM', 1, 'C'),
    (102, 7, 2, 'CAMARA DOIS', 1, 'C'),
    (103, 9, 4, 'CAMARA QUATRO', 1, 'C'),
    (104, 11, 5, 'ESTOCAGEM', 1, 'E'),
    (105, 12, 6, 'INATIVA', 0, 'C'),
    (201, 20, 1, 'CAMARA EMPRESA DOIS', 1, 'C');

INSERT INTO zelmo_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao) VALUES
    (1011, 10, 101, 'C1 T1'), (1012, 10, 101, 'C1 T2'), (1021, 10, 102, 'C2 T1'),
    (1031, 10, 103, 'C4 T1'), (1041, 10, 104, 'C5 T1'), (1051, 10, 105, 'C6 T1'),
    (2011, 20, 201, 'E2 C1 T1');

INSERT INTO zelmo_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_camara, data_abate, data_abertura, data_fechamento_camara, maturacao) VALUES
    (1, 101, '2024-05-10', '2024-05-10 06:00', '2024-05-10 18:00', 1),
    (2, 102, '2024-05-10', '2024-05-10 06:00', '2024-05-10 11:00', 0),
    (3, 102, '2024-05-10', '2024-05-10 12:00', '2024-05-10 17:00', 0),
    (4, 201, '2024-05-10', '2024-05-10 06:00', '2024-05-10 19:00', NULL),
    (5, 103, '2024-05-09', '2024-05-09 06:00', '2024-05-09 18:00', 1);   -- another day's

INSERT INTO zelmo_pec.ordem_compra_gado
    (id_ordem_compra_gado, codigo_empresa, id_linha_producao, id_pecuarista, id_propriedade_rural) VALUES
    (1, 1, 1, 1, 1), (2, 2, 2, 1, 1);

INSERT INTO zelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, id_destino_abate, sequencia, data) VALUES
    (501, 1, 1, 1, '2024-05-10'),     -- UE
    (502, 1, 2, 2, '2024-05-10'),     -- CHN
    (503, 1, 4, 3, '2024-05-09'),     -- dated the day before, slaughtered on the day
    (504, 1, 4, 4, '2024-05-09'),     -- the day before's
    (505, 1, 1, 5, '2024-05-10'),     -- its only carcass is not classified yet
    (601, 2, 1, 1, '2024-05-10');

INSERT INTO zelmo_pec.dia (id_dia, numero_dia, desclassificado) VALUES (9001, 900001, 0);

-- Typing of carcass n: n*10+1 side A, n*10+2 side B. Carcass 4 goes to
-- rendering with a reason longer than 100 characters.
INSERT INTO zelmo_pec.tipificacao_gado (id_tipificacao_gado, graxaria, motivo_desclassificacao)
SELECT n * 10 + s, CASE WHEN n = 4 THEN 1 ELSE 0 END,
       CASE WHEN n = 4 THEN 'GRAX - LINFADENITE GENERALIZADA COM SUSPEITA DE TUBERCULOSE; CARCACA '
                            'CONDENADA PELO SERVICO DE INSPECAO FEDERAL E ENVIADA A GRAXARIA' END
  FROM unnest(ARRAY[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 20, 21]) n, generate_series(1, 2) s;

INSERT INTO zelmo_pec.registro_abate
    (id_registro_abate, id_lote_abate, codigo_empresa, data_abate, sequencia_abate, numero_brinco, id_dia,
     id_tipificacao, id_tipificacao_b, id_endereco_almoxarifado, id_endereco_almoxarifado_b,
     procedencia_camara, procedencia_camara_b, procedencia_classfinal, procedencia_classfinal_b,
     resultado_classificacao, motivo_desclassificacao) VALUES
    -- both sides in 101; side B classified for the quota HIL (kind 'C')
    (1, 501, 1, '2024-05-10', 1, 105000000000001, 9001, 11, 12, 1011, NULL, NULL, NULL, NULL, 3, 'EX', NULL),
    -- side A in 101 (destination from the chamber: CHN), side B in 102 (MI)
    (2, 501, 1, '2024-05-10', 2, 105000000000002, NULL, 21, 22, 1011, 1021, 2, NULL, NULL, 4, 'NE', 'HEM'),
    -- side A in 102, side B in 101
    (3, 502, 1, '2024-05-10', 3, 105000000000003, NULL, 31, 32, 1021, 1012, NULL, NULL, NULL, NULL, 'EX', NULL),
    -- rendering
    (4, 502, 1, '2024-05-10', 4, 105000000000004, NULL, 41, 42, 1021, NULL, NULL, NULL, NULL, NULL, 'NE', 'ABS'),
    -- not traced, not classified
    (5, 502, 1, '2024-05-10', 5, NULL, NULL, 51, 52, 1021, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    -- not classified, the only carcass of lot 5
    (6, 505, 1, '2024-05-10', 6, 105000000000006, NULL, 61, 62, 1011, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
    -- side B not typed
    (7, 502, 1, '2024-05-10', 7, 105000000000007, NULL, 71, NULL, 1021, NULL, NULL, NULL, NULL, NULL, 'EX', NULL),
    -- sixteen anomalies after the classification
    (8, 501, 1, '2024-05-10', 8, 105000000000008, NULL, 81, 82, 1011, NULL, NULL, NULL, NULL, NULL, 'EX', NULL),
    -- lot dated the day before
    (9, 503, 1, '2024-05-10', 9, 105000000000009, NULL, 91, 92, 1031, NULL, NULL, NULL, NULL, NULL, 'EX', NULL),
    -- the day before, same chamber
    (10, 504, 1, '2024-05-09', 1, 105000000000010, NULL, 101, 102, 1031, NULL, NULL, NULL, NULL, NULL, 'EX', NULL),
    -- in a storage chamber and in an inactive one
    (11, 501, 1, '2024-05-10', 11, 105000000000011, NULL, 111, 112, 1041, NULL, NULL, NULL, NULL, NULL, 'EX', NULL),
    (12, 501, 1, '2024-05-10', 12, 105000000000012, NULL, 121, 122, 1051, NULL, NULL, NULL, NULL, NULL, 'EX', NULL),
    -- company 2: not conforming as a whole carcass; conforming despite an anomaly of side A
    (20, 601, 2, '2024-05-10', 1, 105000000000020, NULL, 201, 202, 2011, NULL, NULL, NULL, NULL, NULL, 'NE', 'HEM'),
    (21, 601, 2, '2024-05-10', 2, 105000000000021, NULL, 211, 212, 2011, NULL, NULL, NULL, NULL, NULL, 'EX', NULL);

INSERT INTO zelmo_pec.historico_anomalia
    (id_historico_anomalia, id_registro_abate, ponto_controle, codigo_motivo, resultado_classificacao, banda)
SELECT * FROM (VALUES
    (1, 2, 'EVI', 12, 'NE', 'A'),    -- before the classification: side A not conforming
    (2, 3, 'PH', 15, 'NE', 'B'),     -- order 7: side B still conforming
    (3, 3, 'LAV', 12, 'NR', 'A'),    -- retired point: side A not conforming
    (4, 1, 'DES', 12, 'NE', 'A'),    -- after the chamber: neither listed nor declassifying
    (20, 20, 'EVI', 12, 'NE', 'AB'),
    (21, 21, 'EVI', 15, 'NE', 'A')) v
UNION ALL
SELECT 100 + n, 8, 'CAM', n, 'EX', 'A' FROM generate_series(30, 45) n;

-- Destinations each side conforms to.
INSERT INTO zelmo_pec.registro_abate_destino (id_registro_abate, banda, id_destino_abate) VALUES
    (1, 'A', 1), (1, 'A', 2), (1, 'A', 3), (1, 'A', 4), (1, 'B', 2), (1, 'B', 4),
    (2, 'B', 4),
    (3, 'B', 1), (3, 'B', 4),
    (8, 'A', 1), (8, 'A', 2), (8, 'A', 4), (8, 'B', 1), (8, 'B', 2), (8, 'B', 4),
    (9, 'A', 4), (9, 'B', 4),
    (20, 'A', 4), (20, 'B', 4),
    (21, 'A', 1), (21, 'A', 4), (21, 'B', 4);

-- A busy day (20/05/2024) on line 1: chamber 101 holds twelve lots of
-- fifteen carcasses, both sides in it, so that its section spans pages, its
-- lot numbers take two rows of 8 and lots move whole to the next column.
INSERT INTO zelmo_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_camara, data_abate, data_abertura, data_fechamento_camara, maturacao)
VALUES (20, 101, '2024-05-20', '2024-05-20 06:00', '2024-05-20 18:30', 0);

INSERT INTO zelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, id_destino_abate, sequencia, data)
SELECT 700 + n, 1, 1, 100 + n, '2024-05-20' FROM generate_series(1, 12) n;

INSERT INTO zelmo_pec.registro_abate
    (id_registro_abate, id_lote_abate, codigo_empresa, data_abate, sequencia_abate, numero_brinco, id_dia,
     id_tipificacao, id_tipificacao_b, id_endereco_almoxarifado, id_endereco_almoxarifado_b,
     procedencia_camara, procedencia_camara_b, procedencia_classfinal, procedencia_classfinal_b,
     resultado_classificacao, motivo_desclassificacao)
SELECT 10000 + n, 701 + (n - 1) / 15, 1, '2024-05-20', n, 105000000010000 + n, NULL, 11, 12, 1011, NULL,
       NULL, NULL, NULL, NULL, 'EX', NULL
  FROM generate_series(1, 180) n;

-- A day (15/05/2024) on line 1 whose carcasses are in chamber 101 but not
-- typed yet: the chamber has its section and its count, but no side to list
-- or to sum up, so the summary has no row.
INSERT INTO zelmo_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_camara, data_abate, data_abertura, data_fechamento_camara, maturacao)
VALUES (30, 101, '2024-05-15', '2024-05-15 06:00', NULL, 0);

INSERT INTO zelmo_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, id_destino_abate, sequencia, data)
VALUES (801, 1, 1, 201, '2024-05-15');

INSERT INTO zelmo_pec.registro_abate
    (id_registro_abate, id_lote_abate, codigo_empresa, data_abate, sequencia_abate, numero_brinco, id_dia,
     id_tipificacao, id_tipificacao_b, id_endereco_almoxarifado, id_endereco_almoxarifado_b,
     procedencia_camara, procedencia_camara_b, procedencia_classfinal, procedencia_classfinal_b,
     resultado_classificacao, motivo_desclassificacao)
SELECT 20000 + n, 801, 1, '2024-05-15', n, 105000000020000 + n, NULL, NULL, NULL, 1011, NULL,
       NULL, NULL, NULL, NULL, NULL, NULL
  FROM generate_series(1, 2) n;
