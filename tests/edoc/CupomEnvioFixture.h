/*
 * Seeds a complete sale in plain SQL and points the program's global state at it, so that a test
 * has little more to change than the column it is about. SetUp runs the base fixture first,
 * because the database and the manager simulator come from there, then the settings and lookup
 * rows, coupon 1, the second connection, the file executor and the SAT account. Tests reach the
 * form through conectado, arrange the manager's side with documento, and read results back through
 * coluna, pane, shell and the simulators' records. TearDown undoes whatever outlives the fixture
 * object before the base closes down.
 */
#pragma once
// A point of sale of company 1 whose coupons go to the document-manager simulator (and, as CF-e,
// to a SAT simulator of their own): the host's coupon connection, the company's address, a
// customer, an order category with an intermediary, three products, the payment forms and the
// technical note 2020.006 in force; coupon 1 is an NFC-e of three items and two receipts.
#include "EdocFixture.h"
#include "SatSimulator.h"
#include "TestSupport.h"

#include "edoc/U_SAT.h"
#include "module/Global_Library.h"
#include "module/Library.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"

#include <QFile>

// The seeded rows agree with one another and tests assert on them literally: item 11, printer
// CAIXA01, series 900012345 and the group "Grupo A" all reappear in expectations. Changing a value
// here means following it into the tests.
class CupomEnvio : public EdocFixture {
protected:
    // Both keys follow the 44-digit layout of the access key, so their parts must match the rows:
    // state 17, year and month 2412, the company's CNPJ 11222333000181, model 65, series 001,
    // number 000000123, emission type 1, code 00000123 and a check digit. The second one has model
    // 55 and number 456, which the NF-e test writes into the coupon.
    static constexpr const char *kChaveCupom = "17241211222333000181650010000001231000001236";
    static constexpr const char *kChaveNFe = "17241211222333000181550010000004561000004567";

    void SetUp() override
    {
        EdocFixture::SetUp();
        host(QStringLiteral("INSERT INTO NOVRA_PDV.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, NOME_FANTASIA, ENDERECO, NUMERO, BAIRRO, CEP, TELEFONE, "
                            "INSCRICAO_ESTADUAL, REGIME_TRIBUTARIO) VALUES (1, 'Frigorífico Teste Ltda', '11.222.333/0001-81', 'Frigo Teste', "
                            "' Rua das Flores ', '100', 'Centro', '77800-000', '(63) 3411-2000', '29.123.456-7', 3)"));
        host(QStringLiteral("INSERT INTO NOVRA_PDV.PARAMETROS (CODIGO_EMPRESA, EDOC_USUARIO, EDOC_HOST, EDOC_PORTA, EDOC_GRUPO, EDOC_SENHA, "
                            "EDOC_DELIMITADOR, EDOC_MOTIVOS_CONTINGENCIA, VERSAO_XML_NFCE, VERSAO_XML, IDENTIFICACAO_AMBIENTE_NFCE, CNPJ_RESP_TECNICO, "
                            "CONTATO_RESP_TECNICO, EMAIL_RESP_TECNICO, FONE_RESP_TECNICO) VALUES (1, 'faturista', '127.0.0.1', :porta, 'Grupo A', :senha, "
                            "'|', 'Sem internet', '4.00', '4.00', '1', '55666777000188', 'Suporte Novra', 'suporte@novra.example', '6332150000')"),
             {{"porta", sim.port()}, {"senha", senha}});
        host(QStringLiteral("INSERT INTO NOVRA_PDV.PARAMETROS_VENDA (CODIGO_EMPRESA, SERIE_NOTA, SERIE_NFE) VALUES (1, '1', '1')"));
        // Point of sale 10 carries the SAT data and a named printer, while 11 below has neither
        // and another print form. The version is stored with blanks around it on purpose of the
        // data: a test that rewrites it uses the bare '0.07'.
        host(QStringLiteral("INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, FORMA_IMPRESSAO, NFCE_IMPRESSORA, "
                            "SAT_SERIE, SAT_PORTA, SAT_IP, SAT_VERSAO, SAT_SIGN_AC) VALUES (10, 1, 1, 'ONLINE', 'E', 'CAIXA01', '900012345', :p, "
                            "'127.0.0.1', ' 0.07 ', 'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT')"),
             {{"p", QString::number(sat.port())}});
        host(QStringLiteral("INSERT INTO NOVRA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO, MODO_INTEGRACAO, FORMA_IMPRESSAO) VALUES (11, 1, 1, 'ONLINE', 'L')"));
        host(QStringLiteral("INSERT INTO NOVRA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA, SAT_DELIMITADOR, CNPJ_SOFTWARE_HOUSE, SAT_ID_MODELO_DOCUMENTO) "
                            "VALUES (1, '|', '16716114000172', 3)"));
        // Within this list a row comes before the rows that point at it: cities before postal
        // codes, entities before customers and the card operator, fiscal classes before products.
        // Keep that order when adding rows. Some gaps are part of the data, such as customer 20
        // without a house number and product 101 without a bar code.
        for (const char *sql : {
                 "INSERT INTO NOVRA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (1, '65', 'NFC-e')",
                 "INSERT INTO NOVRA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (2, '55', 'NF-e')",
                 "INSERT INTO NOVRA_PDV.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO, DESCRICAO) VALUES (3, '59', 'CF-e SAT')",
                 "INSERT INTO NOVRA_PDV.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_IBGE) VALUES (1, 'Araguaína', 'TO', '1702109')",
                 "INSERT INTO NOVRA_PDV.CIDADE (CODIGO_CIDADE, NOME, UF, CODIGO_IBGE) VALUES (2, 'PALMAS', 'TO', '1721000')",
                 "INSERT INTO NOVRA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('77800-000', 1)",
                 "INSERT INTO NOVRA_PDV.CEP (CEP, CODIGO_CIDADE) VALUES ('77000-000', 2)",
                 "INSERT INTO NOVRA_PDV.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, NAO_CONTRIBUINTE) VALUES (30, 'Maria da Silva', '123.456.789-09', 1)",
                 "INSERT INTO NOVRA_PDV.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, NAO_CONTRIBUINTE) VALUES (31, 'Açougue Bom Corte', '33.444.555/0001-66', 0)",
                 "INSERT INTO NOVRA_PDV.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ) VALUES (40, 'Velocard Adm', '01.027.058/0001-91')",
                 "INSERT INTO NOVRA_PDV.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, NOME, TIPO, ENDERECO, NUMERO, BAIRRO, CEP, TELEFONE) "
                 "VALUES (20, 30, 'Maria da Silva', 'F', 'Av. Brasil', NULL, 'Setor Sul', '77000-000', '63999990000')",
                 "INSERT INTO NOVRA_PDV.CLIENTE (CODIGO_CLIENTE, ID_ENTIDADE, NOME, TIPO, ENDERECO, NUMERO, BAIRRO, CEP, INSCRICAO_ESTADUAL) "
                 "VALUES (21, 31, 'Açougue Bom Corte Ltda', 'J', 'Rua 7', '70', 'Centro', '77800-000', '29.555.666-1')",
                 "INSERT INTO NOVRA_PDV.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, UTILIZA_INTERMEDIADOR, CNPJ_INTERMEDIADOR, "
                 "IDENTIFICACAO_PERFIL) VALUES (5, 'Loja virtual', 1, '99888777000166', 'loja-frigo')",
                 "INSERT INTO NOVRA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA, DESCRICAO, CFOP) VALUES (5102, 'VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS "
                 "DENTRO DO ESTADO', '5102')",
                 "INSERT INTO NOVRA_PDV.NATUREZA_OPERACAO (CODIGO_NATUREZA, DESCRICAO, CFOP) VALUES (5405, 'VENDA COM ST', '5405')",
                 "INSERT INTO NOVRA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM, CEST) VALUES (1, '0201.30.00', '17.084.00')",
                 "INSERT INTO NOVRA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM) VALUES (2, '99')",
                 "INSERT INTO NOVRA_PDV.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, NCM) VALUES (3, '1601.00')",
                 "INSERT INTO NOVRA_PDV.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, CODIGO_BARRAS, ID_CLASSIFICACAO_FISCAL) "
                 "VALUES (100, 'PICANHA BOVINA', 'KG', '7891234567895', 1)",
                 "INSERT INTO NOVRA_PDV.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, ID_CLASSIFICACAO_FISCAL) VALUES (101, 'SERVIÇO DE CORTE', 'UN', 2)",
                 "INSERT INTO NOVRA_PDV.PRODUTO (CODIGO_PRODUTO, DESCRICAO, UNIDADE, CODIGO_BARRAS, ID_CLASSIFICACAO_FISCAL) "
                 "VALUES (102, 'LINGUIÇA TOSCANA', 'KG', '7890000000017', 3)",
                 "INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, ATIVO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (1, 'DINHEIRO', 1, '01')",
                 "INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, ATIVO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (3, 'CARTÃO DE CRÉDITO', 1, '03')",
                 "INSERT INTO NOVRA_PDV.FORMA_PAGAMENTO (ID_FORMA_PAGAMENTO, DESCRICAO, ATIVO, CODIGO_FORMA_PGTO_SEFAZ) VALUES (17, 'PIX', 1, '17')",
                 "INSERT INTO NOVRA_PDV.CARTAO_OPERADORA (ID_CARTAO_OPERADORA, DESCRICAO, REDE, ID_ENTIDADE) VALUES (7, 'VELOCARD', 'REDE', 40)",
             })
            host(QString::fromUtf8(sql));
        // Three versions, two models and two environments give 12 rows. Their date, 1 June 2022,
        // lies before the coupon's emission on 10 December 2024, so the note already applies to
        // it.
        for (const char *versao : {"1.00", "1.10", "1.20"})
            for (const char *modelo : {"65", "55"})
                for (const char *amb : {"P", "H"})
                    vigencia(versao, modelo, amb, QStringLiteral("TO_DATE('01/06/2022', 'DD/MM/YYYY')"));
        // Comes after the lookup rows because the coupon refers to the customer, category,
        // products, payment forms and card operator seeded above.
        cupomNFCe(1);
        // The host's global form with its second connection on the same file, at the plant's offset.
        dbx = std::make_unique<TDatabase>();
        dbx->SetDatabaseName(QStringLiteral("HOST_DBX"));
        dbx->Params.Assign(database.connectionParams());
        dbx->Open();
        // The role, the NLS parameters and the time zone belong to a database session, so this
        // second session has to set them for itself. The role's password is joined into the text
        // because SET ROLE accepts no bind variable.
        dbx->connection().execute(QStringLiteral("SET ROLE NOVRA_USER IDENTIFIED BY ") + database.rolePassword(), {});
        dbx->connection().execute(QStringLiteral("BEGIN NOVRA.SET_NLS_PARAMETERS; END;"), {});
        dbx->connection().execute(QStringLiteral("ALTER SESSION SET TIME_ZONE = '-03:00'"), {});
        // The program receives a handle that dbx owns, so dbx must stay alive and open until
        // TearDown withdraws the handle.
        DBXSync(nullptr, dbx->Handle());
        // Replaces the opening and printing of files with a record, so no test starts a real
        // program. An entry is the verb and the bare file name, without the directory, and the
        // answer true tells the caller that it worked. The lambda captures this fixture, which is
        // why the previous executor is kept and put back.
        m_anterior = DefineExecutorArquivo([this](const QString &verbo, const QString &arquivo) {
            shell << verbo + QLatin1Char(' ') + QFileInfo(arquivo).fileName();
            return true;
        });
        // The same random password goes to the simulator's account and to the settings the client
        // reads; if the two differed, the login data would not match. The settings are stored
        // outside the fixture and are emptied again in TearDown.
        satSenha = randomSecret(12);
        sat.conta(QStringLiteral("16716114000172"), QStringLiteral("SAT Loja"), QStringLiteral("pdv"), satSenha);
        sys::setSetting(QStringLiteral("sat/cnpj"), QStringLiteral("16716114000172"));
        sys::setSetting(QStringLiteral("sat/grupo"), QStringLiteral("SAT Loja"));
        sys::setSetting(QStringLiteral("sat/usuario"), QStringLiteral("pdv"));
        sys::setSetting(QStringLiteral("sat/senha"), satSenha);
    }
    // Takes back the global state in the reverse spirit of SetUp: settings, executor, form,
    // handle, and last the base fixture. The form goes before the connection handle is withdrawn.
    // A test that needs further clean-up has to do it before this runs, while the database is
    // still there.
    void TearDown() override
    {
        for (const char *k : {"sat/cnpj", "sat/grupo", "sat/usuario", "sat/senha"})
            sys::setSetting(QString::fromLatin1(k), QString());
        DefineExecutorArquivo(m_anterior);
        // Deleting a null pointer does nothing, so a test that opened no form passes here as well.
        // The reset keeps the global from pointing at a destroyed form in the next test.
        delete F_eDoc;
        F_eDoc = nullptr;
        DBXSync(nullptr, nullptr);
        EdocFixture::TearDown();
    }

    // Sets the date from which the note applies for one version, model and environment. The delete
    // makes the call repeatable: a test can call it again with another date and still have a
    // single row for that combination. The date is spliced in as an SQL expression, so pass
    // something like TO_DATE(...) or SYSDATE and not a quoted day; the version goes in as a bare
    // number.
    void vigencia(const char *versao, const char *modelo, const char *ambiente, const QString &data)
    {
        host(QStringLiteral("DELETE FROM NOVRA_PDV.NOTA_TECNICA_VIGENCIA WHERE CODIGO_NOTA_TECNICA = '2020.006' AND VERSAO = %1 AND MODELO_DOCUMENTO = '%2' "
                            "AND AMBIENTE = '%3'")
                 .arg(QLatin1String(versao), QLatin1String(modelo), QLatin1String(ambiente)));
        host(QStringLiteral("INSERT INTO NOVRA_PDV.NOTA_TECNICA_VIGENCIA (CODIGO_NOTA_TECNICA, VERSAO, MODELO_DOCUMENTO, AMBIENTE, DATA_VIGENCIA) "
                            "VALUES ('2020.006', %1, '%2', '%3', %4)")
                 .arg(QLatin1String(versao), QLatin1String(modelo), QLatin1String(ambiente), data));
    }

    // Coupon `id`: three items (CST 000 with base, CSOSN 101 with credit, CST 060) and two receipts,
    // a terminal card of "VELOCARD" and cash with change.
    void cupomNFCe(int id, const QString &chave = QString::fromLatin1(kChaveCupom), const QString &situacao = QStringLiteral("D"), int pdv = 10)
    {
        // The total follows from the items and equals the receipts: 89.85 + 20 + 30 - 2 of
        // discount = 137.85, paid as 100 by card and 37.85 in cash. Number 123 and the default key
        // are fixed, so a second coupon from this helper needs its own key to be told apart at the
        // manager.
        host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM (ID_CUPOM, SEQUENCIAL_PDV, CODIGO_EMPRESA, NUMERO_CUPOM, SERIE, ID_MODELO_DOCUMENTO_EFD, "
                            "CODIGO_MODELO_DOCUMENTO, SENHA_CHAVE_ACESSO, DATA_EMISSAO, CRIACAO_DATA, SITUACAO, CHAVE_ACESSO, TIPO_EMISSAO_NFCE, CODIGO_CLIENTE, "
                            "CPF, SEQUENCIAL_CATEGORIA_PEDIDO, OBSERVACOES, EMAIL, VALOR_TROCO, VALOR_TOTAL, CRIACAO_USER) "
                            "VALUES (%1, %4, 1, 123, '1', 1, '65', '00000123', TO_DATE('10/12/2024 14:30:00', 'DD/MM/YYYY HH24:MI:SS'), "
                            "TO_DATE('10/12/2024 14:29:00', 'DD/MM/YYYY HH24:MI:SS'), '%2', '%3', '1', 20, '12345678909', 5, "
                            "'Obrigado pela preferência', 'maria@example.com', 5.50, 137.85, 'CAIXA')")
                 .arg(id)
                 .arg(situacao, chave)
                 .arg(pdv));
        // Child rows get ids derived from the coupon, so coupon 1 has items 11 to 13 and coupon 2
        // has 21 to 23. The figures are worked out and rounded: 1.5 x 59.90 = 89.85, 12% of it is
        // 10.78, 1.65% is 1.48 and 7.6% is 6.83.
        item(id * 10 + 1, id, 1, 100, QStringLiteral("'000'"), 0, 1.5, 59.90, 89.85,
             QStringLiteral("ICMS_BASE = 89.85, ICMS_ALIQUOTA = 12, ICMS_VALOR = 10.78, PIS_CST = '01', PIS_BASE = 89.85, PIS_ALIQUOTA = 1.65, "
                            "PIS_VALOR = 1.48, COFINS_CST = '01', COFINS_BASE = 89.85, COFINS_ALIQUOTA = 7.6, COFINS_VALOR = 6.83, "
                            "VALOR_TRIBUTOS_APROXIMADO = 20"));
        // The credit is 1.25% of 20, that is 0.25. The discount of 2 sits on this item alone and
        // explains the difference between the items' sum and the coupon's total.
        item(id * 10 + 2, id, 2, 101, QStringLiteral("'101'"), 0, 1, 20, 20,
             QStringLiteral("ICMS_CREDITO_SN_ALIQUOTA = 1.25, ICMS_CREDITO_SN_VALOR = 0.25, PIS_CST = '07', COFINS_CST = '07', VALOR_DESCONTO = 2, "
                            "VALOR_TOTAL_TRIBUTOS = 1.1"));
        // The nature 5405 given here replaces the 5102 that item() inserts, because the extra
        // columns are applied by a later update.
        item(id * 10 + 3, id, 3, 102, QStringLiteral("'060'"), 9, 2, 15, 30,
             QStringLiteral("PIS_CST = '04', COFINS_CST = '04', VALOR_TOTAL_TRIBUTOS = 3.10, CODIGO_NATUREZA = 5405"));
        host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM, ID_CARTAO_OPERADORA) "
                            "VALUES (%1, %2, 3, 100, 'T', 7)")
                 .arg(id * 10 + 1)
                 .arg(id));
        // The card receipt has this companion row under the same id, hence %1 twice. The cash
        // receipt below has origin 'M' and no such row.
        host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO_TEF (ID_CUPOM_RECEBIMENTO_TEF, ID_CUPOM_RECEBIMENTO, TIPO_OPERACAO, REDE, "
                            "NOME_ADMINISTRADORA, PROTOCOLO_AUTORIZACAO) VALUES (%1, %1, 'CRT', 'REDE', 'VELOCARD', '123456')")
                 .arg(id * 10 + 1));
        host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_RECEBIMENTO (ID_CUPOM_RECEBIMENTO, ID_CUPOM, ID_FORMA_PAGAMENTO, VALOR, ORIGEM) "
                            "VALUES (%1, %2, 1, 37.85, 'M')")
                 .arg(id * 10 + 2)
                 .arg(id));
    }
    // Inserts one item and then sets its remaining columns from resto, a ready SQL list such as
    // "PIS_CST = '07', VALOR_DESCONTO = 2". The cst must arrive with its own quotes, since it is
    // spliced in as it is. Totals are not calculated here: the caller passes a total that agrees
    // with quantity and price.
    void item(int idItem, int id, int seq, int produto, const QString &cst, int origem, double qtde, double unitario, double total, const QString &resto)
    {
        host(QStringLiteral("INSERT INTO NOVRA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, CODIGO_PRODUTO, CODIGO_NATUREZA, QUANTIDADE, "
                            "VALOR_UNITARIO, VALOR_TOTAL, ICMS_CST, ICMS_ORIGEM) VALUES (%1, %2, %3, %4, 5102, %5, %6, %7, %8, %9)")
                 .arg(idItem)
                 .arg(id)
                 .arg(seq)
                 .arg(produto)
                 .arg(qtde)
                 .arg(unitario)
                 .arg(total)
                 .arg(cst)
                 .arg(origem));
        // The id is filled in after resto, so resto must not contain a %-number of its own, which
        // would be taken for a placeholder.
        host(QStringLiteral("UPDATE NOVRA_PDV.CUPOM_ITEM SET %1 WHERE ID_CUPOM_ITEM = %2").arg(resto).arg(idItem));
    }

    // Gives the form configured for company 1 and the given point of sale. Pass the same pdv that
    // the coupon row holds when the outcome depends on it, as the printing test does with 11. A
    // test that expects no request clears the simulator's record after this call.
    TF_eDoc *conectado(double pdv = 10, const QString &ambiente = QStringLiteral("Produção"))
    {
        TF_eDoc *f = workspace();
        f->setarParametrosEDocNFCe(1, TTipoConexao::tcDBE, pdv, TOrigemEnvio_Log::oeGerenciadoreDOC);
        f->lblAmbiente->SetCaption(ambiente);
        return f;
    }

    // Builds the coupon's text without sending it. Messages go to pane, and the lines are joined
    // with a line feed and closed by one, the form in which they are compared with a golden file.
    QString tx2(double id, TTipoEnvioNFCe tipo = TTipoEnvioNFCe::teNFCE)
    {
        TNFCe c;
        c.id_NFCe = id;
        c.TipoEnvio = tipo;
        workspace()->gerarTX2NFCe(c, &pane);
        return c.NFCe.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }

    // The text as kept in a golden file (NOVRA_WRITE_GOLDEN writes it anew).
    static QString golden(const char *nome, const QString &texto)
    {
        // Returns the file's content, not the given text, which matters only in writing mode. A
        // file that can't be opened gives an empty string, so a comparison with real text fails
        // instead of passing unnoticed.
        const QString caminho = testFixturePath(QStringLiteral("edoc/golden/") + QString::fromLatin1(nome));
        if (qEnvironmentVariableIsSet("NOVRA_WRITE_GOLDEN")) {
            // The inner block closes and flushes the file before it is opened again below for
            // reading.
            QFile out(caminho);
            if (out.open(QIODevice::WriteOnly))
                out.write(texto.toUtf8());
        }
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Reads one column of a coupon as text; a NULL comes back as an empty string. The name is
    // spliced into the query, so it has to be a plain column name or expression.
    QString coluna(const char *col, int id = 1)
    {
        return hostScalar(QStringLiteral("SELECT %1 FROM NOVRA_PDV.CUPOM WHERE ID_CUPOM = %2").arg(QLatin1String(col)).arg(id)).toString();
    }
    // A document the manager holds, in the service's words.
    void documento(const QString &chave, const QString &situacao, const QString &cstat = QStringLiteral("100"),
                   const QString &motivo = QStringLiteral("Autorizado o uso da NFC-e"))
    {
        // Filed under the company and group that the seeded parameters name, which is where the
        // form looks. Tests call this again with the same key to move the document on, for example
        // from AUTORIZADA to CANCELADA; the cancellation date is filled for the latter alone.
        ManagerEdocSimulator::Documento d;
        d.chave = chave;
        d.situacao = situacao;
        d.cstat = cstat;
        d.motivo = motivo;
        d.protocolo = QStringLiteral("117240000012345");
        d.dtAutorizacao = QStringLiteral("10/12/2024 14:31:00");
        d.dtCancelamento = situacao == QLatin1String("CANCELADA") ? QStringLiteral("11/12/2024 09:00:00") : QString();
        d.numero = QStringLiteral("123");
        d.serie = QStringLiteral("1");
        sim.guardaDocumento(QString::fromLatin1(kCnpj), QStringLiteral("Grupo A"), d);
    }
    QStringList linhasPane() const { return pane.toPlainText().split(QLatin1Char('\n')); }
    // Counts by operation without regard to case or to the service, so an NF-e and an NFC-e
    // request of the same name add up.
    int chamadas(const QString &operacao) const
    {
        int n = 0;
        for (const auto &c : sim.chamadas())
            n += c.operation.compare(operacao, Qt::CaseInsensitive) == 0 ? 1 : 0;
        return n;
    }
    // The defaults describe normal emission. A contingency form needs its motive passed too, or
    // the send is refused.
    TFormaEmissao forma(short codigo = 1, const QString &descricao = QStringLiteral("NORMAL"), const QString &motivo = QString())
    {
        TFormaEmissao f;
        f.codigo = codigo;
        f.descricao = descricao;
        f.MotivoContingencia = motivo;
        return f;
    }

    // Owner of the second connection; it outlives TearDown and is closed when the fixture is
    // destroyed.
    std::unique_ptr<TDatabase> dbx;
    SatSimulator sat;
    QString satSenha;
    TRichEdit pane;
    // Entries look like "print name.pdf", in the order in which the program asked for them.
    QStringList shell;
    TExecutorArquivo m_anterior;
};
