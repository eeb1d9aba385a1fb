/*
 * Builds in the test database the master data and CT-e rows that the CT-e tests work on, and opens
 * the workspace on them. SetUp stores the parties, materials and components, cte() adds a bare
 * CT-e that refers to them, and cteCompleto() extends such a row with every other group. abaCTe()
 * then loads the rows into the tab, so they must be inserted before it is called. The remaining
 * helpers read results back: the generated text, a stored column, the log on the form and the
 * expected text from a file.
 */
#pragma once
// A carrier company's CT-e with every group of the TX2 text: the five parties and a pick-up
// place, referenced NF-e and notes, other documents, service components, cargo, insurance,
// previous documents of the sender, a toll voucher, five vehicles (one of a third party) and two
// drivers; helpers for a bare CT-e and for the CT-e tab with its CT-e ticked.
#include "TestSupport.h"
#include "Tx2Fixture.h"

#include <QFile>

// Row ids are derived from the CT-e's id, so several CT-e can stand side by side as long as their
// ids differ.
class CTeFixture : public Tx2Fixture {
protected:
    // "17" "2612" CNPJ "57" series "001" number (9) emission "1" code (8) digit
    static QString chaveCTe(int numero, int forma = 1)
    {
        // The zero after the series is the first of the number's nine digits, and the other eight
        // are filled in here. The last nine digits are the number times 7, not a computed check
        // digit: 201 gives 00000201, then 1, then 000001407. With a number of up to eight digits
        // the key has 44 characters.
        return QStringLiteral("17261211222333000181570010%1%2%3").arg(numero, 8, 10, QLatin1Char('0')).arg(forma).arg(numero * 7 % 100000000, 9, 10, QLatin1Char('0'));
    }

    void SetUp() override
    {
        // Has to run first: the statements below need its database, and the two UPDATEs would
        // change nothing if their rows were not there yet.
        Tx2Fixture::SetUp();
        // Parties come before their e-mails and materials before the components that refer to
        // them. Entity 800 is the issuer and 601 to 606 fill the other roles. Party 605 has two
        // addresses of type FA and one of type CO, and 602 is a person with a CPF instead of a
        // CNPJ.
        for (const char *sql : {
                 "UPDATE NOVRA_NFE.PARAMETROS SET VERSAO_CTE_MODAL = '3.00'",
                 "UPDATE NOVRA_MAT.ESTADO SET FUSO_HORARIO = '-03:00' WHERE UF = 'TO'",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, INSCRICAO_ESTADUAL, TELEFONE, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, "
                 "CODIGO_MUNICIPIO_IBGE, CIDADE, UF, CEP) VALUES (601, 'Frigorífico Remetente SA', 'Remetente', '22.333.444/0001-55', '29.111.222-3', "
                 "'(63) 3411-1111', 'Rua das Carnes', '10', 'Galpão 2', 'Setor Industrial', '1702109', 'Araguaína', 'TO', '77800-100')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CODIGO_MUNICIPIO_IBGE, CIDADE, UF, "
                 "CEP) VALUES (602, 'José Expedidor', '123.456.789-09', 'ISENTO', 'Rua A', '1', 'Centro', '1702109', 'Araguaína', 'TO', '77800-200')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CODIGO_MUNICIPIO_IBGE, CIDADE, UF, "
                 "CEP) VALUES (603, 'Armazém Recebedor Ltda', '33.444.555/0001-66', '29.333.444-5', 'Av. B', '200', 'Distrito', '1721000', 'Palmas', 'TO', "
                 "'77000-300')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, INSCRICAO_ESTADUAL, TELEFONE, ENDERECO, NUMERO, BAIRRO, CODIGO_MUNICIPIO_IBGE, "
                 "CIDADE, UF, CEP) VALUES (604, 'Supermercado Destino Ltda', '44.555.666/0001-77', '10.444.555-6', '(62) 3222-4444', 'Rua C', '300', "
                 "'Centro', '5208707', 'Goiânia', 'GO', '74000-400')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, FANTASIA, CNPJ_CPF, INSCRICAO_ESTADUAL, TELEFONE, ENDERECO, NUMERO, BAIRRO, "
                 "CODIGO_MUNICIPIO_IBGE, CIDADE, UF, CEP) VALUES (605, 'Tomador Pagador SA', 'Pagador', '55.666.777/0001-88', '29.555.666-7', '(63) 3215-5555', "
                 "'Av. D', '400', 'Plano Diretor', '1721000', 'Palmas', 'TO', '77000-500')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, ENDERECO, NUMERO, BAIRRO, CODIGO_MUNICIPIO_IBGE, CIDADE, UF) "
                 "VALUES (606, 'Depósito de Coleta', '66.777.888/0001-99', 'Rodovia TO-222', 'KM 5', 'Zona Rural', '1702109', 'Araguaína', 'TO')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (61, 601, 'FA', 'fiscal@remetente.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (62, 605, 'FA', 'financeiro@pagador.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (63, 605, 'FA', 'cobranca@pagador.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE_EMAIL (ID_ENTIDADE_EMAIL, ID_ENTIDADE, TIPO_MAIL, EMAIL) VALUES (64, 605, 'CO', 'compras@pagador.com.br')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF) VALUES (800, 'Frigorífico Teste Ltda', '11.222.333/0001-81')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (901, 901, 'FRETE PESO BOVINO REFRIGERADO')",
                 "INSERT INTO NOVRA_MAT.MATERIAL (ID_MATERIAL, CODIGO_MATERIAL, DESCRICAO) VALUES (902, 902, 'PEDAGIO')",
                 "INSERT INTO NOVRA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, ID_MATERIAL) VALUES (1, 901)",
                 "INSERT INTO NOVRA_FIS.CTE_COMPONENTE_TRANSPORTE (ID_CTE_COMPONENTE_TRANSPORTE, ID_MATERIAL) VALUES (2, 902)",
             })
            host(QString::fromUtf8(sql));
    }

    // A closed CT-e in entry of the company, its taker the sender, one vehicle; `versao` its
    // road-modal version; listed on the CT-e tab.
    void cte(int id, int numero, const QString &versao = QStringLiteral("3.00"), const QString &situacao = QStringLiteral("D"))
    {
        // The amounts agree with each other: 12 percent of the base of 1500 is the tax of 180. The
        // id and number are put into the text, while situation, key and version are bound as
        // parameters. Entities 601, 604 and 800 must exist, which SetUp sees to.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE, SITUACAO, EMITENTE_ID_ENTIDADE, FECHADO, FORMA_EMISSAO, "
                            "CHAVE_ACESSO, VERSAO_MODAL, TIPO_CTE, TIPO_SERVICO, CFOP, NATUREZA_OPERACAO, FORMA_PAGAMENTO, DATA_EMISSAO, CMUN_ENVIO, XMUN_ENVIO, "
                            "UF_ENVIO, CMUN_INICIO, XMUN_INICIO, UF_INICIO, CMUN_FIM, XMUN_FIM, UF_FIM, RETIRA, TOMADOR_PAPEL, REMETENTE_ID_ENTIDADE, "
                            "DESTINATARIO_ID_ENTIDADE, VALOR_TOTAL, VALOR_RECEBER, ICMS_CST, ICMS_BASE, ICMS_ALIQUOTA, ICMS_VALOR, VALOR_CARGA, "
                            "PRODUTO_PREDOMINANTE, RNTRC, LOTACAO) VALUES (%1, 1, %2, '1', :situacao, 800, 1, 1, :chave, :versao, 0, 0, '5353', "
                            "'PRESTACAO DE SERVICO DE TRANSPORTE', 0, TO_DATE('15/12/2026 07:45:00', 'DD/MM/YYYY HH24:MI:SS'), '1702109', 'Araguaína', 'TO', "
                            "'1702109', 'Araguaína', 'TO', '5208707', 'Goiânia', 'GO', 1, 0, 601, 604, 1500, 1500, '00', 1500, 12, 180, 52000, 'CARNE BOVINA', "
                            "'12345678', 1)")
                 .arg(id)
                 .arg(numero),
             {{"situacao", situacao}, {"chave", chaveCTe(numero)}, {"versao", versao}});
        // The vehicle's id is ten times the CT-e's id plus 1, so CT-e 2 gets vehicle 21. The
        // endings 2 to 5 are left for cteCompleto. Its capacity of 25000 is within the six digits
        // allowed.
        veiculo(id * 10 + 1, id, QStringLiteral("ABC1D23"), QStringLiteral("03"), 25000);
        // Puts the id under the key the CT-e tab reads its selection from. Without this row the
        // CT-e would exist but not be listed.
        host(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (15, %1)").arg(id));
    }

    // Inserts one vehicle owned by the company, type 'P'. A vehicle of a third party is made by
    // updating the row afterwards. The internal code is the letter V and the vehicle's id, for
    // example V11.
    void veiculo(int idVeiculo, int id, const QString &placa, const QString &rodado, qint64 capacidade, const QString &uf = QStringLiteral("TO"))
    {
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, CODIGO_INTERNO, RENAVAM, PLACA, TARA, CAPACIDADE_KG, CAPACIDADE_M3, "
                            "TIPO_PROPRIEDADE_VEICULO, TIPO_RODADO, TIPO_CARROCERIA, UF) VALUES (%1, %2, 'V%1', '1234567', :placa, 8000, %3, 90, 'P', :rodado, "
                            "'02', :uf)")
                 .arg(idVeiculo)
                 .arg(id)
                 .arg(capacidade),
             {{"placa", placa}, {"rodado", rodado}, {"uf", uf}});
    }

    // The CT-e of every group, of another road-modal version, its taker another party.
    void cteCompleto(int id, int numero, const QString &versao = QStringLiteral("2.00"))
    {
        // Starts from the bare CT-e, which already brings the first vehicle and the entry in the
        // tab's selection. The rest only adds to it or overwrites its fields.
        cte(id, numero, versao);
        // Role 4 goes with an explicit taker, 605, where cte() used role 0 for the sender. The
        // observations are bound as a parameter and contain a line break and outer blanks, so the
        // cleaning of free text has something to work on.
        host(QStringLiteral("UPDATE NOVRA_FIS.CTE SET TOMADOR_PAPEL = 4, TOMADOR_ID_ENTIDADE = 605, EXPEDIDOR_ID_ENTIDADE = 602, RECEBEDOR_ID_ENTIDADE = 603, "
                            "RETIRADA_DIFERENTE = 1, RETIRADA_ID_ENTIDADE = 606, OBSERVACOES_GERAIS = :obs, DATA_PREVISTA_ENTREGA = TO_DATE('18/12/2026', "
                            "'DD/MM/YYYY'), CIOT = '123456789012', EMISSOR_DOC_ANTERIOR_PAPEL = 0 WHERE ID_CTE = %1")
                 .arg(id),
             {{"obs", QStringLiteral("Carga refrigerada a -18 C\r\n  Entregar até as 18h  ")}});
        // Base for the ids of the child rows: CT-e 1 uses 101, 102 and so on in each table. There
        // is room for 99 rows per table before the next CT-e's range begins.
        const int d = id * 100;
        // The four documents take different forms. This one, model 55, is known by its access key
        // alone and has a PIN.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, CHAVE_ACESSO, PIN) VALUES (%1, %2, 55, "
                            "'17261222333444000155550010000012341000012349', '123456789')")
                 .arg(d + 1)
                 .arg(id));
        // A paper note of model 1 has no key, so it carries series, number, date and tax amounts.
        // Its total of 1000.5 differs from the goods value of 1000, and it has a pick-up place of
        // its own.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, SERIE, NUMERO, DATA_EMISSAO, VALOR_BASE_ICMS, VALOR_ICMS, "
                            "VALOR_BASE_ST, VALOR_ST, VALOR_PRODUTOS, VALOR_DOCUMENTO, CFOP, RETIRADA_DIFERENTE, RETIRADA_ID_ENTIDADE) VALUES (%1, %2, 1, '1', "
                            "'4455', TO_DATE('14/12/2026', 'DD/MM/YYYY'), 1000, 120, 0, 0, 1000, 1000.5, '5101', 1, 606)")
                 .arg(d + 2)
                 .arg(id));
        // Model 99 has just a number, a date and a value, plus its own expected delivery date. The
        // model 10 document after it has no such date.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO, DATA_EMISSAO, VALOR_DOCUMENTO, "
                            "DATA_PREVISTA_ENTREGA) VALUES (%1, %2, 99, 'DECL-7', TO_DATE('13/12/2026', 'DD/MM/YYYY'), 250, TO_DATE('18/12/2026', 'DD/MM/YYYY'))")
                 .arg(d + 3)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, NUMERO, DATA_EMISSAO, VALOR_DOCUMENTO) "
                            "VALUES (%1, %2, 10, 'DAV-9', TO_DATE('13/12/2026', 'DD/MM/YYYY'), 75)")
                 .arg(d + 4)
                 .arg(id));
        // The two components, 1455 and 45, add up to the 1500 that cte() stores as the total and
        // the amount to receive.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, VALOR) "
                            "VALUES (%1, %2, 1, 1455)")
                 .arg(d + 1)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SERVICO_COMPONENTE (ID_CTE_SERVICO_COMPONENTE, ID_CTE, ID_CTE_COMPONENTE_TRANSPORTE, VALOR) "
                            "VALUES (%1, %2, 2, 45)")
                 .arg(d + 2)
                 .arg(id));
        // The quantities are kept as text and go into the statement as written, so 25000.5 keeps
        // its decimal point whatever the locale.
        for (const auto &g : {std::tuple{1, "01", "PESO", "25000.5"}, {2, "03", "CAIXAS", "1200"}, {3, "09", "PALETES", "24"}})
            host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_CARGA (ID_CTE_CARGA, ID_CTE, CODIGO_UNIDADE, TIPO_MEDIDA, QUANTIDADE) VALUES (%1, %2, '%3', '%4', %5)")
                     .arg(d + std::get<0>(g))
                     .arg(id)
                     .arg(QLatin1String(std::get<1>(g)), QLatin1String(std::get<2>(g)), QLatin1String(std::get<3>(g))));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL, SEGURADORA, APOLICE, AVERBACAO, VALOR_CARGA) "
                            "VALUES (%1, %2, 4, 'Seguradora Boa Viagem', 'AP-2026-77', 'AV-0001', 52000)")
                 .arg(d + 1)
                 .arg(id));
        // The second policy differs in the responsible party and has a cargo value of zero, next
        // to the 52000 of the first.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_SEGURO (ID_CTE_SEGURO, ID_CTE, RESPONSAVEL, SEGURADORA, APOLICE, AVERBACAO, VALOR_CARGA) "
                            "VALUES (%1, %2, 0, 'Seguradora Reserva', 'AP-2026-78', 'AV-0002', 0)")
                 .arg(d + 2)
                 .arg(id));
        // Both keys begin with the same state, month and CNPJ, that of sender 601, so the two
        // previous documents have one issuer.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (%1, %2, "
                            "'17261122333444000155570010000000011000000017')")
                 .arg(d + 1)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_DOCANTERIOR (ID_CTE_DOCANTERIOR, ID_CTE, CHAVE_ACESSO) VALUES (%1, %2, "
                            "'17261122333444000155570010000000021000000024')")
                 .arg(d + 2)
                 .arg(id));
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_VALE_PEDAGIO (ID_CTE_VALE_PEDAGIO, ID_CTE, CNPJ_FORNECEDOR, CNPJ_PAGADOR, NUMERO_COMPRA) "
                            "VALUES (%1, %2, '77.888.999/0001-00', '11.222.333/0001-81', 'VP-55')")
                 .arg(d + 1)
                 .arg(id));
        // Together with the one from cte() this makes five vehicles, each with a different wheel
        // type. REB2B22 is given a null string for it.
        veiculo(id * 10 + 2, id, QStringLiteral("REB1A11"), QStringLiteral("00"), 30000);
        veiculo(id * 10 + 3, id, QStringLiteral("REB2B22"), QString(), 30000);
        veiculo(id * 10 + 4, id, QStringLiteral("TER3C33"), QStringLiteral("01"), 12000);
        // Turns the fourth vehicle into one of a third party, which brings in the owner's fields.
        // The CNPJ has 13 digits, the RNTRC four, and the state registration is the word isento in
        // small letters.
        host(QStringLiteral("UPDATE NOVRA_FIS.CTE_VEICULO SET TIPO_PROPRIEDADE_VEICULO = 'T', PROPRIETARIO_TIPO_PESSOA = 'J', PROPRIETARIO_CPF_CNPJ = "
                            "'8.999.000/0001-11', PROPRIETARIO_RNTRC = '4567', PROPRIETARIO_NOME = 'Transportes Terceiro Ltda', PROPRIETARIO_IE = 'isento', "
                            "PROPRIETARIO_UF = 'GO' WHERE ID_CTE_VEICULO = %1")
                 .arg(id * 10 + 4));
        veiculo(id * 10 + 5, id, QStringLiteral("QUI5E55"), QStringLiteral("02"), 15000);
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (%1, %2, 'João Motorista', '987.654.321-00')")
                 .arg(d + 1)
                 .arg(id));
        // The second driver's CPF has only seven digits, the first one's is complete and
        // punctuated.
        host(QStringLiteral("INSERT INTO NOVRA_FIS.CTE_MOTORISTA (ID_CTE_MOTORISTA, ID_CTE, NOME, CPF) VALUES (%1, %2, 'Pedro Ajudante', '1234567')")
                 .arg(d + 2)
                 .arg(id));
    }

    // The CT-e tab open on the CT-e under key 15, connected, its modes listed, every CT-e ticked.
    TF_eDoc *abaCTe()
    {
        TF_eDoc *f = workspace();
        // With the other tabs hidden and the CT-e tab active, the facade calls of the tests work
        // on the CT-e.
        for (TTabSheet *t : {f->TabSheetNFe, f->TabSheetNFSe, f->TabSheetOrdemCompra, f->TabSheetViagem, f->TabSheetMDFe, f->TabSheetRomaneio})
            t->SetTabVisible(false);
        f->PageControl1->SetActivePage(f->TabSheetCTe);
        // Closing and opening again makes the query read the rows the test has inserted by now.
        f->Q_Cte->Close();
        f->Q_Cte->Open();
        // Ticks every listed row. A CT-e that the query leaves out, such as one not closed, gets
        // no tick.
        for (f->Q_Cte->First(); !f->Q_Cte->Eof(); f->Q_Cte->Next()) {
            f->Q_Cte->Edit();
            f->Q_Cte->FieldByName("SEL")->SetAsInteger(1);
            f->Q_Cte->Post();
        }
        // The connection is set up before the lists are filled. After that the tests may choose a
        // mode or a reason by its index.
        f->configurarManager(QVariant());
        f->carregarModosCTe();
        f->carregarMotivosContingencia();
        return f;
    }

    QStringList tx2(TF_eDoc *f, int id)
    {
        // Only the id is set: gerarTX2CTe finds the CT-e by it and puts the lines into the same
        // object, from which they are returned. Nothing is sent, and the tab's ticks play no part.
        TCTe c;
        c.id_cte = id;
        f->gerarTX2CTe(c);
        return c.CTe;
    }

    QString campo(int id, const char *coluna)
    {
        // Reads the row from the database, not from the tab's list, so it shows what was really
        // stored. A NULL column comes back as an empty string, which the isEmpty checks rely on.
        // The column name goes into the statement as it is.
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_FIS.CTE WHERE ID_CTE = %2").arg(QLatin1String(coluna)).arg(id)).toString();
    }

    QStringList log(TF_eDoc *f) { return f->RichProgresso->Lines(); }

    static QString golden(const QString &nome, const QString &texto)
    {
        // With the variable set, the given text first replaces the file and is then read back, so
        // a comparison with it holds whatever the text is. Set it only to renew the expected
        // files, and look at the changes afterwards.
        if (qEnvironmentVariableIsSet("NOVRA_WRITE_GOLDEN")) {
            // The file object ends with this block, which closes it and writes out its buffer
            // before the same file is opened for reading below.
            QFile out(testFixturePath(QStringLiteral("edoc/golden/") + nome));
            if (out.open(QIODevice::WriteOnly))
                out.write(texto.toUtf8());
        }
        QFile f(testFixturePath(QStringLiteral("edoc/golden/") + nome));
        // A file that cannot be opened gives an empty string, so a missing expected file shows up
        // as a difference and not as an error here.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};
