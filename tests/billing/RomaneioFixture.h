/*
 * Fills the billing tables with a load list and its two orders before a test runs, then lets the
 * test open the detail form on that list, read the outcome and try a save. abreDetalhe opens the
 * workspace on first use, keeps it in f, queues a handler for the modal form and double-clicks the
 * grid, so the test's own steps run while the form is on screen. campo reads the workspace row in
 * memory, posted or not, while banco asks the database, so reading both tells what has really been
 * stored. campo and grava go through f and need it set first.
 */
#pragma once
// A pending load list (1) of company 1 with two orders of client 10 whose items
// ship without a reader, carriers, crew, vehicles, a weighing and the detail
// form opened on the workspace row.
#include "BillingFixture.h"
#include "billing/U_Romaneio_Detalhe.h"
#include "db/DatabaseError.h"
#include "vcl/DBCtrls.h"

#include <functional>

// Tests derive from this class and may add rows in their own SetUp after calling this one. The
// rows come in contrasting pairs, such as active and inactive carriers, employees and vehicles, so
// that a rule can be tried on both sides.
class RomaneioFixture : public BillingFixture {
protected:
    void SetUp() override
    {
        // Has to run first: the UPDATEs below change product 1, client 10 and the order category,
        // which nothing here inserts.
        BillingFixture::SetUp();
        // The statements run in the listed order, with entities ahead of the carriers and
        // employees that name them and the packaging ahead of the product that uses it. The texts
        // hold accented letters, hence fromUtf8.
        for (
            const char *sql : {
                "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (10, 'Açougue Teste', 1)",
                "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (11, 'Mercado Teste', 1)",
                "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (50, 'Transportes Norte', 1)",
                "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (51, 'Transportes Parados', 0)",
                "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (52, 'Fretes CT-e', 1)",
                "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (60, 'José Motorista', 1)",
                "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (61, 'Pedro Entregador', 1)",
                "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (62, 'João Inativo', 0)",
                "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE) VALUES (5, 'Transportes Norte', '07.526.557/0001-00', 50, 0)",
                "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE) VALUES (6, 'Transportes Parados', '33.000.167/0001-01', 51, 0)",
                "INSERT INTO NOVRA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, CGC, ID_ENTIDADE, GERAR_CONHECIMENTO_TRANSPORTE, MDFE_GERAR, GERA_MDFE_AUTOMATICO) VALUES (7, 'Fretes CT-e', '04.252.011/0001-10', 52, 1, 1, 1)",
                "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (60, 60, 'José Motorista', 60)",
                "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (61, 61, 'Pedro Entregador', 61)",
                "INSERT INTO NOVRA_RH.FUNCIONARIO (ID_FUNCIONARIO, CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) VALUES (62, 62, 'João Inativo', 62)",
                "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, CAPACIDADE_CARGA, ATIVO_INATIVO) VALUES (70, 'Truck baú', 'QKT4B21', 'TO', 14000, 'A')",
                "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, ATIVO_INATIVO) VALUES (71, 'Carreta velha', 'ABC1D23', 'GO', 'I')",
                "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA, ATIVO_INATIVO) VALUES (72, 'Toco', 'RGA2C33', 'MA', 'A')",
                "INSERT INTO NOVRA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) VALUES (70, 60, NULL)",
                "INSERT INTO NOVRA_VEN.PARAMETRO_EQUIPAMENTO (CODIGO_EQUIPAMENTO, CODIGO_MOTORISTA, CODIGO_ENTREGADOR) VALUES (72, 60, 61)",
                "INSERT INTO NOVRA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO) VALUES (3, 30, 'Centro')",
                "INSERT INTO NOVRA_VEN.EMBALAGEM (SEQUENCIAL_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', 0.5)",
                // 101 sold by the kilo, 102 by the unit (2 kg each)
                "UPDATE NOVRA_VEN.PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'KG', PESO_LIQUIDO = 10, SEQUENCIAL_EMBALAGEM = 1 WHERE SEQUENCIAL_PRODUTO = 1",
                "INSERT INTO NOVRA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (2, 102, 'Linguiça', 'UN', 2)",
                "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (1, 10, 300, SYSDATE)",
                "INSERT INTO NOVRA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, DATA_BAIXA) VALUES (2, 10, 999, SYSDATE, SYSDATE)",
                "UPDATE NOVRA_FIN.CLIENTE SET LIMITE_CREDITO = 2000, BLOQUEIO_LIMITE = 1 WHERE CODIGO_CLIENTE = 10",
                "UPDATE NOVRA_VEN.CATEGORIA_PEDIDO SET BLOQUEIO_POR_LIMITE = 1, TOLERANCIA = 0",
                "INSERT INTO NOVRA_PEC.CATEGORIA_PESAGEM (ID_CATEGORIA_PESAGEM, CONFERE_FATURAMENTO) VALUES (1, 1)",
                "INSERT INTO NOVRA_PEC.PESAGEM (ID_PESAGEM, CODIGO_EMPRESA, ID_CATEGORIA_PESAGEM, DATA_CRIACAO, TARA, PESO_BRUTO, PESO_LIQUIDO, CANCELADO, PLACA, UF_PLACA, DATA_TARA) VALUES (900, 1, 1, TRUNC(SYSDATE) + 6/24, 9000, 9450, 450, 0, 'QKT4B21', 'TO', SYSDATE)",
            })
            host(QString::fromUtf8(sql));
        // The last two arguments name extra columns and their values: carrier 5 and freight
        // modality 1. The load list comes before the orders that refer to it.
        romaneio(1, 1, "", "", "", "SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE", "5, 1");
        // Order 11: 10 units of 101 by the kilo at 10.00; order 12: 5 units of 102
        // at 4.00.
        itemPedido(11, 111, 1, "P", 10, 10);
        itemPedido(12, 121, 2, "U", 5, 4);
    }

    // Adds one item and, on the first call for an order number, the order itself. Orders made here
    // belong to client 10 and company 1. On a later call for the same order, `romaneio` has no
    // effect, because the existing order row is left as it is.
    void itemPedido(int pedido, int item, int produto, const QString &unidade, double quantidade, double preco, int romaneio = 1)
    {
        // Without this count a second item for an order would insert the order twice.
        if (hostScalar(QStringLiteral("SELECT COUNT(*) FROM NOVRA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = %1").arg(pedido)).toInt() == 0)
            host(
                QStringLiteral(
                    "INSERT INTO NOVRA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, SEQUENCIAL_CATEGORIA_PEDIDO, ID_ESPECIE_COBRANCA, EXPEDIDO, DATA_EMISSAO) VALUES (%1, %1, %2, 1, 10, 'A', 1, 1, 1, TRUNC(SYSDATE))")
                    .arg(pedido)
                    .arg(romaneio));
        // %4 stands three times, so the one quantity fills the current, original and to-be-billed
        // columns. For item 111 that is 10 in each, unit 'P' and price 10. arg writes a double
        // with a decimal point, as SQL needs, whatever the system locale.
        host(
            QStringLiteral(
                "INSERT INTO NOVRA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL, QUANTIDADE_FATURAR, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, MODO_EMBARQUE) VALUES (%1, %2, %3, %4, %4, %4, '%5', %6, 'B')")
                .arg(item)
                .arg(pedido)
                .arg(produto)
                .arg(quantidade)
                .arg(unidade)
                .arg(preco));
    }

    // Opens the workspace on its pending load lists and the detail form on load
    // list `romaneio` (by a double click); `acao` works on the shown form, which
    // then closes without saving.
    void abreDetalhe(const std::function<void(TF_Faturamento_Detalhe_Romaneio *)> &acao, int romaneio = 1, bool respondeFechar = true)
    {
        // An open workspace is used again. A test that needs a fresh one, say after changing
        // parameters, assigns f itself before calling.
        if (!f)
            f = abreWorkspace();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(f);
        f->ReabreRomaneio(0);
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio)) << romaneio;
        // Queued before the double click, because the modal form runs inside that call. Capturing
        // `acao` by reference works for the same reason: the handler has finished before this
        // method returns.
        modal->expect([&, respondeFechar](TForm *form) {
            auto *d = qobject_cast<TF_Faturamento_Detalhe_Romaneio *>(form);
            EXPECT_TRUE(d);
            EXPECT_EQ(d, F_Faturamento_Detalhe_Romaneio);
            if (d)
                acao(d);
            // The answer is queued only when the row holds unsaved changes, since otherwise no
            // question would come to use it up. Pass respondeFechar as false when the test queues
            // its own answer.
            if (respondeFechar && (F_Faturamento->Q_Romaneio->UpdatesPending() || DataSetModificado(F_Faturamento->Q_Romaneio)))
                dialogs->expect(IDNO);  // "Dados alterados": leave without saving
            return mrCancel;
        });
        f->cxGrid1DBTableView1->OnDblClick(f->cxGrid1DBTableView1);
        // Zero pending handlers proves that the form did open; the null global after it proves
        // that closing released it.
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_EQ(F_Faturamento_Detalhe_Romaneio, nullptr);
    }

    // Needs f to be set, so call it inside or after abreDetalhe, or once f has been assigned.
    TField *campo(const char *nome) { return f->Q_Romaneio->FieldByName(QString::fromLatin1(nome)); }
    QVariant banco(const QString &sql) { return hostScalar(sql); }

    // Posts the workspace row as the detail form's save does, true when the rules
    // let it through.
    bool grava()
    {
        // Set before Post so that the rules run by Post already find it.
        f->grava_romaneio = true;
        try {
            f->Q_Romaneio->Post();
        } catch (const EAbort &) {
            // Only EAbort counts as a refusal. Another exception, such as a database error, passes
            // through and fails the test.
            return false;
        }
        return true;
    }

    // Null until the first abreDetalhe or an assignment by the test.
    TF_Faturamento *f = nullptr;
};
