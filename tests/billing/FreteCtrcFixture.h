#pragma once
// The rows of the freight-bill tests: a company with its plant, two customers and the carrier
// company as entities, the load list's driver, two cities, cargo natures and price rows, load list 100 with its orders
// and notes; and what the tests read back of the bills.
#include "BillingFixture.h"
#include "transport/freight/U_Fretes_CTRC.h"

class FreteCtrc : public BillingFixture {
protected:
    void SetUp() override
    {
        BillingFixture::SetUp();
        m_acoes = AcoesFreteCTRC();
        for (const char *sql : {
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, USERNAME, ALTERAR_NOTA_SAIDA, CANCELAR_PEDIDO) "
                 "VALUES (51, 1, 'Faturista', 'FATURISTA', 1, 1)",
                 // The load list's driver is employee code 7, id 42; employee id 7 (code 42) is
                 // someone else, so a code read as an id names the wrong person.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, TELEFONE) VALUES (40, 'Motorista Teste', '123.456.789-09', '63 3215-0000')",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF) VALUES (41, 'Conferente Teste', '987.654.321-00')",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, RG) VALUES (42, 7, 'Motorista Teste', 40, '1234567')",
                 "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, RG) VALUES (7, 42, 'Conferente Teste', 41, '7654321')",
                 "UPDATE NOVRA_FIS.EMPRESA SET CGC = '11222333000181' WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO NOVRA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CNPJ, CGC, UF, RAMO_ATIVIDADE, ID_PAIS) "
                 "VALUES (3, 'Transportes Teste Ltda', '44.555.666/0001-77', '44555666000177', 'TO', 'TRAN', 1)",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (1, 'Palmas', 'TO', 1721000)",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) VALUES (2, 'Araguaína', 'TO', 1702109)",
                 "INSERT INTO NOVRA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('77001002', 1)",
                 // The company itself, two customers and the carrier company as entities.
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, CIDADE, UF, CODIGO_MUNICIPIO_IBGE) "
                 "VALUES (1, 'Frigorífico Teste Ltda', '11.222.333/0001-81', 'Palmas', 'TO', 1721000)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, CIDADE, UF, ENDERECO, NUMERO, CODIGO_MUNICIPIO_IBGE) "
                 "VALUES (10, 'Açougue Teste', '22.333.444/0001-55', 'Palmas', 'TO', 'Rua A', '10', 1721000)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, CIDADE, UF, CODIGO_MUNICIPIO_IBGE) "
                 "VALUES (11, 'Mercado Teste', '33.444.555/0001-66', 'Araguaína', 'TO', 1702109)",
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, CIDADE, UF) VALUES (30, 'Transportes Teste Ltda', '44.555.666/0001-77', 'Palmas', 'TO')",
                 "INSERT INTO NOVRA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, ID_ENTIDADE, CEP) VALUES (1, 'Frigorífico Teste Ltda', 'TO', 1, '77001002')",
                 "INSERT INTO NOVRA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, ID_ENTIDADE, CGC) VALUES (30, 'Transportes Teste Ltda', 30, '44555666000177')",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ACEITA_OBS_SUBCONTRATO) "
                 "VALUES (5, 'Transportes Teste Ltda', '44.555.666/0001-77', 1)",
                 "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ACEITA_OBS_SUBCONTRATO) "
                 "VALUES (6, 'Outra Transportadora', '55.666.777/0001-88', 0)",
                 "UPDATE NOVRA_VEN.PARAMETROS SET SERIE = 'U', OBSERVACAO_CTRC = 'FRETE POR CONTA DO REMETENTE', FORNECEDOR_TITULO_FRETE = 30, "
                 "FORNECEDOR_FRETE = 30, CALCULA_FRETE_AUTOMATICO = 0 WHERE CODIGO_EMPRESA = 1",
                 "INSERT INTO NOVRA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO, INCLUI_TITULO_PAGAR) VALUES (1, 'CARNE BOVINA RESFRIADA', 'A', 1)",
                 "INSERT INTO NOVRA_PEC.NATUREZA_CARGA (ID_NATUREZA_CARGA, DESCRICAO, SITUACAO, INCLUI_TITULO_PAGAR) VALUES (2, 'MIUDOS CONGELADOS', 'A', 0)",
                 "INSERT INTO NOVRA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, TIPO_FRETE, COMPLEMENTO_CIDADE, VALOR_FRETE, VALOR_PEDAGIO) "
                 "VALUES (7, 1, 1, 'PALMAS - ARAGUAINA', 120, 35.5)",
                 "INSERT INTO NOVRA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CODIGO_EMPRESA, TIPO_FRETE, COMPLEMENTO_CIDADE, VALOR_FRETE) VALUES (8, 2, 1, 'OUTRA EMPRESA', 90)",
                 // Product 1 weighs 0.2 kg of packaging per unit twice over, box 0.5 kg, production tare 0.1 kg;
                 // product 2 is a 'CCO' product (no tare).
                 "INSERT INTO NOVRA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)",
                 "UPDATE NOVRA_VEN.PRODUTO SET EMBALAGEM_INDIVIDUAL = 0.2, QUANTIDADE_EMBALAGEM = 2, SEQUENCIAL_EMBALAGEM = 1, TARA_PRODUCAO = 0.1 "
                 "WHERE SEQUENCIAL_PRODUTO = 1",
                 "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, TIPO_CLASSIFICACAO, EMBALAGEM_INDIVIDUAL, "
                 "QUANTIDADE_EMBALAGEM, SEQUENCIAL_EMBALAGEM) VALUES (2, 102, 'Miúdos', 'CCO', 0.2, 2, 1)",
             })
            host(QString::fromUtf8(sql));
        // Load list 100 with freight paid by the sender, carried by carrier 5.
        romaneio(100, 1, QStringLiteral("ABC1D23"), QStringLiteral("TO"), QStringLiteral("LAC-1"),
                 QStringLiteral("SITUACAO, FRETE, SEQUENCIAL_TRANSPORTADORA, MARCA_VEICULO, CODIGO_MOTORISTA"), QStringLiteral("'F', 'E', 5, 'VOLVO', 7"));
        // Orders 1 (customer 10, freight 300) and 2 (customer 11, freight 200) carry the goods; 3 and
        // 4 have a cancelled and a returned note.
        pedido(1, 100, QStringLiteral("F"), 10, 1, 10, QStringLiteral("VALOR_FRETE"), QStringLiteral("300"));
        pedido(2, 100, QStringLiteral("F"), 30, 1, 11, QStringLiteral("VALOR_FRETE"), QStringLiteral("200"));
        pedido(3, 100, QStringLiteral("F"), 10, 1, 10);
        pedido(4, 100, QStringLiteral("F"), 10, 1, 11);
        // Order 1: item 10 has two allocations (600 kg with a stock tare of 12, 400 kg whose stock
        // entry has no tare), item 11 is 500 kg of the 'CCO' product; order 2's item 20 has no
        // allocation: 800 kg and 30 units to bill.
        for (const char *sql : {
                 "UPDATE NOVRA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO = 800 WHERE SEQUENCIAL_ITEM_PEDIDO = 20",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, "
                 "QUANTIDADE_PESO) VALUES (11, 1, 2, 20, 20, 500)",
                 "INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, TARA_TOTAL) VALUES (901, 1, 600, 12)",
                 "INSERT INTO NOVRA_PCP.LOTE_ENTRADA (ID_LOTE_ENTRADA, SEQUENCIAL_PRODUTO, PESO, TARA_TOTAL) VALUES (902, 1, 400, 0)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, SEQUENCIAL_PRODUTO) VALUES (1, 10, '901', 600, 1)",
                 "INSERT INTO NOVRA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, SEQUENCIAL_PRODUTO) VALUES (2, 10, '902', 400, 1)",
             })
            host(QString::fromUtf8(sql));
        // Notes 1001 and 1002 of order 1 (customer 10), 1003 of order 2 (customer 11), 1004
        // cancelled, 1005 returned; their item weights and quantities.
        nota(1001, 1, 100, QStringLiteral("I"), QStringLiteral("A"), 1);
        nota(1002, 1, 100, QStringLiteral("I"), QStringLiteral("A"), 1);
        nota(1003, 2, 100, QStringLiteral("I"), QStringLiteral("A"), 1, QStringLiteral("TRUNC(SYSDATE)"), 1, 11);
        nota(1004, 3, 100, QStringLiteral("C"), QStringLiteral("C"), 1);
        nota(1005, 4, 100, QStringLiteral("R"), QStringLiteral("A"), 1, QStringLiteral("TRUNC(SYSDATE)"), 1, 11);
        const struct {
            int nota;
            double peso, quantidade, valor;
        } itens[] = {{1001, 1000, 40, 5000}, {1002, 500, 20, 2500}, {1003, 800, 30, 4000}, {1004, 300, 10, 1500}, {1005, 200, 5, 1000}};
        for (const auto &i : itens) {
            host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, PESO, QUANTIDADE) "
                 "VALUES (:n, :n, 1, :p, :q)",
                 {{"n", i.nota}, {"p", i.peso}, {"q", i.quantidade}});
            host("UPDATE NOVRA_MAT.NOTA_SAIDA SET VALOR_TOTAL = :v WHERE SEQUENCIAL_NOTA_SAIDA = :n", {{"v", i.valor}, {"n", i.nota}});
        }
        empresaDaSessao(1);
    }

    void TearDown() override
    {
        // What a test set in the list's actions goes; the program's own (the editor) stays.
        AcoesFreteCTRC() = m_acoes;
        BillingFixture::TearDown();
    }

    // The package's freight generation for these notes, with the sender 1, price 7, nature 1,
    // the payer, carrier 5 and the weights given.
    void geraFrete(std::initializer_list<int> notas, double considerar, double valor, int natureza = 1, int preco = 7, int quem = 0)
    {
        host("DELETE FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 1");
        for (int n : notas)
            host("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, :n)", {{"n", n}});
        host("BEGIN NOVRA_PEC.PKG_FRETE_CTRC.GERAR_FRETE(100, 1, :preco, :nat, :quem, 'observação', 5, :peso, :valor, 0, 1); END;",
             {{"preco", preco}, {"nat", natureza}, {"quem", quem}, {"peso", considerar}, {"valor", valor}});
    }

    QStringList linhas(const QString &sql, const QVariantMap &binds = {})
    {
        QStringList out;
        for (const auto &row : host(sql, binds).result.rows) {
            QStringList c;
            for (const QVariant &v : row) {
                bool numero = false;
                const double d = v.toDouble(&numero);
                c << (v.isNull() ? QStringLiteral("-") : numero && v.typeId() != QMetaType::QString ? QString::number(d, 'f', 2) : v.toString());
            }
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }

    QString textos()
    {
        QStringList t;
        for (const auto &d : dialogs->shown)
            t << d.text;
        return t.join(QStringLiteral(" || "));
    }

    static void seleciona(TDBGrid *g, TDataSet *ds, const QString &campo, std::initializer_list<double> valores)
    {
        std::vector<int> linhas;
        for (double v : valores) {
            ASSERT_TRUE(ds->Locate(campo, v)) << v;
            linhas.push_back(ds->currentRow());
        }
        g->clearSelection();
        for (int l : linhas)
            g->selectionModel()->select(g->model()->index(l, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ASSERT_EQ(g->SelectedRows().size(), linhas.size());
    }

    // The list of company 1's bills of today, every situation ticked.
    std::unique_ptr<TF_Fretes_CTRC> abreLista()
    {
        std::unique_ptr<TF_Fretes_CTRC> l(CreateForm<TF_Fretes_CTRC>(nullptr));
        F_Fretes_CTRC = l.get();
        l->FormShow();
        l->cbImpressos->SetChecked(true);
        l->cbCancelados->SetChecked(true);
        l->FiltrarTipo();
        return l;
    }

    double idDoNumero(int numero) { return hostScalar("SELECT ID_FRETE_CTRC FROM NOVRA_PEC.FRETE_CTRC WHERE NUMERO_CTRC = :n", {{"n", numero}}).toDouble(); }
    TAcoesFreteCTRC m_acoes;
    QString situacoes() { return linhas("SELECT NUMERO_CTRC, SITUACAO, NVL(LIBERADO, 0) FROM NOVRA_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC").join(QStringLiteral(", ")); }
};
