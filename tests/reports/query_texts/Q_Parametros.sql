select data_emissao_relatorio, utiliza_desclassificacao_banda
  from zelmo_pec.parametros
  where codigo_empresa = :codigo_empresa
