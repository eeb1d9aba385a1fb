-- Documents issued against company 1 today, as the tax authority lists them: one pending, one
-- acknowledged and downloaded, one cancelled, a CT-e pending and a CT-e acknowledged.
INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, SERIE, NNF, CNPJ_EMITENTE,
                                           NOME_EMITENTE, VALOR_TOTAL, DHEMI, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA)
VALUES (9961, 1, '35261211222333000181550010000777011000777014', 'AUTORIZADA', 'NFE', '1', 77701, '11222333000181', 'Frigorífico Boi Bravo',
        18450.00, TRUNC(SYSDATE) + 9 / 24, 'N', 'N');
INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, SERIE, NNF, CNPJ_EMITENTE,
                                           NOME_EMITENTE, VALOR_TOTAL, DHEMI, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA)
VALUES (9962, 1, '35261211222333000181550010000777021000777020', 'AUTORIZADA', 'NFE', '1', 77702, '11222333000181', 'Frigorífico Boi Bravo',
        6320.50, TRUNC(SYSDATE) + 10 / 24, 'S', 'S');
INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, SERIE, NNF, CNPJ_EMITENTE,
                                           NOME_EMITENTE, VALOR_TOTAL, DHEMI, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA)
VALUES (9963, 1, '35261244555666000107550010000777031000777036', 'CANCELADA', 'NFE', '1', 77703, '44555666000107', 'Embalagens Norte Ltda',
        912.00, TRUNC(SYSDATE) + 11 / 24, 'N', 'N');
INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, SERIE, NNF, CNPJ_EMITENTE,
                                           NOME_EMITENTE, VALOR_TOTAL, DHEMI, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA)
VALUES (9964, 1, '35261277888999000155570010000777041000777042', 'AUTORIZADA', 'CTE', '1', 77704, '77888999000155', 'Transportes Rota Sul',
        1240.00, TRUNC(SYSDATE) + 12 / 24, 'N', 'N');
INSERT INTO NOVRA_NFE.HISTORICO_MANIFESTO (ID_HISTORICO_MANIFESTO, CHAVE_ACESSO, EVENTO, DATA_EVENTO, USUARIO, WEBSERVICE_RETORNO, CODIGO_EMPRESA, TIPO_CONSULTA)
VALUES (9962, '35261211222333000181550010000777021000777020', '2', TRUNC(SYSDATE) + 10.5 / 24, 'FATURISTA',
        'AUTORIZADA|135|Evento registrado e vinculado a NF-e', 1, 'NFE');

-- The carrier Transfrio's CT-e 4.00 of today, acknowledged and not downloaded yet: the tax
-- authority holds its file, so "Download XML" stores it and "&Gerar Nota Entrada" takes it to the
-- current import form.
INSERT INTO NOVRA_FIS.MDE_CONSULTARETORNO (ID_MDECONSULTARETORNO, CODIGO_EMPRESA, CHAVE, SITUACAO_NFE, TIPO_CONSULTA, SERIE, NNF, CNPJ_EMITENTE,
                                           NOME_EMITENTE, VALOR_TOTAL, DHEMI, XML_DOWNLOAD, CIENCIAOPERACAO_CONFIRMADA)
VALUES (9965, 1, '35240311222333000144570010000987651009876546', 'AUTORIZADA', 'CTE', '1', 98765, '11222333000144', 'Transfrio Logística',
        2001.10, TRUNC(SYSDATE) + 13 / 24, 'N', 'S');
INSERT INTO NOVRA_FIS.MDE_XML_AUTORIDADE (CHAVE_ACESSO, ARQUIVO_ZIP_NOME, XML_INVALIDO, ARQUIVO_XML)
VALUES ('35240311222333000144570010000987651009876546', '35240311222333000144570010000987651009876546.zip', 'N', '<?xml version="1.0" encoding="UTF-8"?>
<cteProc xmlns="http://www.portalfiscal.inf.br/cte" versao="4.00">
  <CTe xmlns="http://www.portalfiscal.inf.br/cte">
    <infCte versao="4.00" Id="CTe35240311222333000144570010000987651009876546">
      <ide>
        <cUF>35</cUF>
        <cCT>00987654</cCT>
        <CFOP>6353</CFOP>
        <natOp>PRESTACAO DE SERVICO DE TRANSPORTE A ESTABELECIMENTO COMERCIAL</natOp>
        <mod>57</mod>
        <serie>1</serie>
        <nCT>98765</nCT>
        <dhEmi>2024-03-18T09:12:44-03:00</dhEmi>
        <tpImp>1</tpImp>
        <tpEmis>1</tpEmis>
        <cDV>0</cDV>
        <tpAmb>1</tpAmb>
        <tpCTe>0</tpCTe>
        <procEmi>0</procEmi>
        <verProc>TRANSFRIO 9.4</verProc>
        <cMunEnv>3509502</cMunEnv>
        <xMunEnv>CAMPINAS</xMunEnv>
        <UFEnv>SP</UFEnv>
        <modal>01</modal>
        <tpServ>0</tpServ>
        <cMunIni>3509502</cMunIni>
        <xMunIni>CAMPINAS</xMunIni>
        <UFIni>SP</UFIni>
        <cMunFim>4106902</cMunFim>
        <xMunFim>CURITIBA</xMunFim>
        <UFFim>PR</UFFim>
        <retira>1</retira>
        <indIEToma>1</indIEToma>
        <toma3>
          <toma>0</toma>
        </toma3>
      </ide>
      <compl>
        <xObs>ENTREGA COM AGENDAMENTO</xObs>
        <ObsCont xCampo="Pedido">
          <xTexto>PV-2024-1133</xTexto>
        </ObsCont>
      </compl>
      <emit>
        <CNPJ>11222333000144</CNPJ>
        <IE>244556677119</IE>
        <xNome>TRANSFRIO LOGISTICA LTDA</xNome>
        <enderEmit>
          <xLgr>RODOVIA ANHANGUERA</xLgr>
          <nro>KM 98</nro>
          <xBairro>JARDIM DO TREVO</xBairro>
          <cMun>3509502</cMun>
          <xMun>CAMPINAS</xMun>
          <CEP>13040000</CEP>
          <UF>SP</UF>
        </enderEmit>
        <CRT>3</CRT>
      </emit>
      <rem>
        <CNPJ>98765432000110</CNPJ>
        <IE>244123456119</IE>
        <xNome>NOVRA ALIMENTOS S.A.</xNome>
        <enderReme>
          <xLgr>AVENIDA DAS INDUSTRIAS</xLgr>
          <nro>1500</nro>
          <xBairro>DISTRITO INDUSTRIAL</xBairro>
          <cMun>3509502</cMun>
          <xMun>CAMPINAS</xMun>
          <UF>SP</UF>
        </enderReme>
      </rem>
      <dest>
        <CPF>85296374100</CPF>
        <IE>ISENTO</IE>
        <xNome>MARCOS RIBEIRO - CASA DE CARNES</xNome>
        <enderDest>
          <xLgr>RUA XV DE NOVEMBRO</xLgr>
          <nro>700</nro>
          <xBairro>CENTRO</xBairro>
          <cMun>4106902</cMun>
          <xMun>CURITIBA</xMun>
          <UF>PR</UF>
        </enderDest>
      </dest>
      <vPrest>
        <vTPrest>2001.10</vTPrest>
        <vRec>2001.10</vRec>
        <Comp>
          <xNome>FRETE PESO</xNome>
          <vComp>1700.00</vComp>
        </Comp>
        <Comp>
          <xNome>PEDAGIO</xNome>
          <vComp>189.10</vComp>
        </Comp>
        <Comp>
          <xNome>TDE</xNome>
          <vComp>112.00</vComp>
        </Comp>
      </vPrest>
      <imp>
        <ICMS>
          <ICMS90>
            <CST>90</CST>
            <pRedBC>33.33</pRedBC>
            <vBC>1334.13</vBC>
            <pICMS>12.00</pICMS>
            <vICMS>160.10</vICMS>
            <vCred>48.03</vCred>
          </ICMS90>
        </ICMS>
        <vTotTrib>300.16</vTotTrib>
        <infAdFisco>REDUCAO DE BASE CONFORME CONVENIO</infAdFisco>
        <ICMSUFFim>
          <vBCUFFim>2001.10</vBCUFFim>
          <pFCPUFFim>0.00</pFCPUFFim>
          <pICMSUFFim>19.50</pICMSUFFim>
          <pICMSInter>12.00</pICMSInter>
          <vFCPUFFim>0.00</vFCPUFFim>
          <vICMSUFFim>150.08</vICMSUFFim>
          <vICMSUFIni>0.00</vICMSUFIni>
        </ICMSUFFim>
      </imp>
      <infCTeNorm>
        <infCarga>
          <vCarga>58900.00</vCarga>
          <proPred>CORTES BOVINOS RESFRIADOS</proPred>
          <infQ>
            <cUnid>01</cUnid>
            <tpMed>PESO BRUTO</tpMed>
            <qCarga>3210.0000</qCarga>
          </infQ>
        </infCarga>
        <infDoc>
          <infNFe>
            <chave>35240398765432000110550010000456781004567812</chave>
          </infNFe>
          <infNFe>
            <chave>35240398765432000110550010000456791004567918</chave>
            <dPrev>2024-03-19</dPrev>
          </infNFe>
        </infDoc>
        <infModal versaoModal="4.00">
          <rodo>
            <RNTRC>12345678</RNTRC>
          </rodo>
        </infModal>
        <cobr>
          <fat>
            <nFat>98765</nFat>
            <vOrig>2001.10</vOrig>
            <vDesc>1.10</vDesc>
            <vLiq>2000.00</vLiq>
          </fat>
          <dup>
            <nDup>001</nDup>
            <dVenc>2024-04-17</dVenc>
            <vDup>1000.00</vDup>
          </dup>
          <dup>
            <nDup>002</nDup>
            <dVenc>2024-05-17</dVenc>
            <vDup>1000.00</vDup>
          </dup>
        </cobr>
      </infCTeNorm>
      <infRespTec>
        <CNPJ>11222333000144</CNPJ>
        <xContato>SUPORTE TRANSFRIO</xContato>
        <email>ti@transfrio.example</email>
        <fone>1932223344</fone>
      </infRespTec>
    </infCte>
    <infCTeSupl>
      <qrCodCTe>https://nfe.fazenda.sp.gov.br/CTeConsulta/qrCode?chCTe=35240311222333000144570010000987651009876540&amp;tpAmb=1</qrCodCTe>
    </infCTeSupl>
    <Signature xmlns="http://www.w3.org/2000/09/xmldsig#">
      <SignedInfo>
        <CanonicalizationMethod Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
        <SignatureMethod Algorithm="http://www.w3.org/2000/09/xmldsig#rsa-sha1"/>
        <Reference URI="#CTe35240311222333000144570010000987651009876546">
          <Transforms>
            <Transform Algorithm="http://www.w3.org/2000/09/xmldsig#enveloped-signature"/>
            <Transform Algorithm="http://www.w3.org/TR/2001/REC-xml-c14n-20010315"/>
          </Transforms>
          <DigestMethod Algorithm="http://www.w3.org/2000/09/xmldsig#sha1"/>
          <DigestValue>cXVhdHJvIHBvbnRvIHplcm8gZGlnZXN0</DigestValue>
        </Reference>
      </SignedInfo>
      <SignatureValue>cXVhdHJvIHBvbnRvIHplcm8gc2lnbmF0dXJl</SignatureValue>
      <KeyInfo>
        <X509Data>
          <X509Certificate>MIIDtransfrio2024CERTIFICATE==</X509Certificate>
        </X509Data>
      </KeyInfo>
    </Signature>
  </CTe>
  <protCTe versao="4.00">
    <infProt Id="CTe135240000987654">
      <tpAmb>1</tpAmb>
      <verAplic>SP-CTE-4.00</verAplic>
      <chCTe>35240311222333000144570010000987651009876540</chCTe>
      <dhRecbto>2024-03-18T09:13:02-03:00</dhRecbto>
      <nProt>135240000987654</nProt>
      <digVal>cXVhdHJvIHBvbnRvIHplcm8gZGlnZXN0</digVal>
      <cStat>100</cStat>
      <xMotivo>Autorizado o uso do CT-e</xMotivo>
    </infProt>
  </protCTe>
</cteProc>
');

-- The company's base folder of exported XML files, and a note entered today whose supplier XML
-- is stored (closed, so the notes tab's default list stays as it was): "Exportar XML em pasta local"
-- writes it there.
INSERT INTO NOVRA_FIS.PARAMETRO_LIVROS (CODIGO_EMPRESA, CAMINHO_BASE) VALUES (1, '/tmp/novra-xml');
INSERT INTO NOVRA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, SEQUENCIAL_CATEGORIA_ENTRADA, ID_MODELO_DOCUMENTO_EFD,
                                    NOTA_ENTRADA, SERIE, ESPECIE, ORIGEM, SITUACAO, DATA_EMISSAO, DATA_ENTRADA, VALOR_TOTAL, TOTAL_PRODUTOS,
                                    CHAVE_ACESSO_NFE, CONFERIDA, IMPORTADA)
VALUES (9966, 1, 13101, 8001, 8055, 77906, '1', 'NFE', 'M', 'F', TRUNC(SYSDATE), TRUNC(SYSDATE), 540.00, 540.00, '35261211222333000144550010000779061000779065', 'N', 1);
INSERT INTO NOVRA_FIS.MDE_XMLNFE (CHAVE, ARQUIVO_XML, ARQUIVO_ZIP_NOME)
VALUES ('35261211222333000144550010000779061000779065', '<?xml version="1.0" encoding="UTF-8"?><nfeProc versao="4.00"><NFe><infNFe Id="NFe35261211222333000144550010000779061000779065" versao="4.00"><ide><nNF>77906</nNF></ide></infNFe></NFe></nfeProc>',
        '35261211222333000144550010000779061000779065.zip');
