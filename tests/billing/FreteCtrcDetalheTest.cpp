// The freight-bill editor "Detalhes Fretes" reached from the list's "&Novo" and "&Altera": the
// number, series and defaults of a new bill, the price, subtotal, ICMS and total, the CFOP of the
// parties' states, the coded fields' exits, the standard observations, the save checks, and the
// transported notes' editor with one species per bill.
#include "Estacao.h"
#include "FreteCtrcFixture.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal2.h"
#include "transport/freight/U_Fretes_CTRC_Detalhe.h"

#include <QDate>
#include <functional>
#include <future>
#include <thread>

namespace {

class FreteCtrcDetalhe : public FreteCtrc {
protected:
    void SetUp() override
    {
        FreteCtrc::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME) VALUES ('TO', 'Tocantins')",
                 "INSERT INTO NOVRA_MAT.ESTADO (UF, NOME) VALUES ('GO', 'Goiás')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('S', 5353, 'Frete estadual', 'S')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('S', 6353, 'Frete interestadual', 'S')",
                 "INSERT INTO NOVRA_MAT.NATUREZA_OPERACAO (TIPO_NATUREZA, CODIGO_NATUREZA_OPERACAO, DESCRICAO, OPERACAO) VALUES ('E', 1353, 'Entrada', 'E')",
                 "INSERT INTO NOVRA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO) VALUES (1, 'TO', 'TO', 5353)",
                 "INSERT INTO NOVRA_VEN.NATUREZA_OPERACAO_FRETE (ID_NATUREZA_OPERACAO_FRETE, UF_ORIGEM, UF_DESTINO, CODIGO_NATUREZA_OPERACAO) VALUES (2, 'TO', 'GO', 6353)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) VALUES ('00', 'Tributada', 0)",
                 "INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) VALUES ('20', 'Com redução', 1)",
                 // A recipient in Goiás whose texts may be typed (type 'E').
                 "INSERT INTO NOVRA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CNPJ_CPF, CIDADE, UF, ENDERECO, NUMERO, TIPO_ENTIDADE) "
                 "VALUES (12, 'Distribuidora Goiana', '66.777.888/0001-99', 'Goiânia', 'GO', 'Av. B', '200', 'E')",
                 "INSERT INTO NOVRA_FIN.CIDADE (ID_CIDADE, DESCRICAO, UF) VALUES (3, 'Goiânia', 'GO')",
                 "INSERT INTO NOVRA_FRO.MARCA (CODIGO_MARCA, DESCRICAO) VALUES (1, 'SCANIA DO BRASIL LTDA')",
                 "INSERT INTO NOVRA_FRO.MODELO (CODIGO_MODELO, DESCRICAO, CODIGO_MARCA) VALUES (1, 'R440', 1)",
                 "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, CODIGO_MODELO, NUMERO_PLACA, UF_PLACA, PLACA_CARRETA, RNTRC) "
                 "VALUES (50, 'CAVALO MECANICO', 1, 'QWE 1R23', 'TO', 'ASD 4F56', '12345678')",
                 "INSERT INTO NOVRA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, NUMERO_PLACA, UF_PLACA) VALUES (51, 'TRUCK', 'ZXC 7V89', 'GO')",
             })
            host(QString::fromUtf8(sql));
    }

    // Opens the editor from the list's "&Novo" (or "&Altera") and runs the steps inside it.
    void noEditor(TF_Fretes_CTRC *l, bool novo, const std::function<void(TF_Fretes_CTRC_Detalhe *)> &passos)
    {
        modal->expect([&](TForm *f) {
            auto *e = qobject_cast<TF_Fretes_CTRC_Detalhe *>(f);
            EXPECT_TRUE(e);
            if (e)
                passos(e);
            // Left open: what it holds goes unsaved.
            if (e && e->isVisible() && (e->Frete()->State() == TDataSetState::dsInsert || e->Frete()->State() == TDataSetState::dsEdit))
                e->Frete()->Cancel();
            return mrCancel;
        });
        if (novo)
            l->B_Novo->Click();
        else
            l->B_Altera->Click();
        EXPECT_EQ(modal->pending(), 0);
    }

    // A button as the user clicks it: a refused save ends its handler silently.
    static void clica(TSpeedButton *b)
    {
        try {
            b->Click();
        } catch (const EAbort &) {
        }
    }

    static TField *campo(TF_Fretes_CTRC_Detalhe *e, const char *coluna) { return e->Frete()->FieldByName(QString::fromLatin1(coluna)); }

    // What a save needs without CT-e: sender 1 (TO), recipient 10 (TO), cargo nature 1,
    // collection and delivery places, the CFOP.
    static void preenche(TF_Fretes_CTRC_Detalhe *e)
    {
        campo(e, "ID_ENTIDADE_REMETENTE")->SetAsInteger(1);
        e->RemetenteExit();
        campo(e, "ID_ENTIDADE_DESTINATARIO")->SetAsInteger(10);
        e->DestinatarioExit();
        campo(e, "ID_NATUREZA_CARGA")->SetAsInteger(1);
        e->NaturezaExit();
        campo(e, "ID_CIDADE_COLETA")->SetAsInteger(1);
        campo(e, "ID_CIDADE_ENTREGA")->SetAsInteger(2);
        campo(e, "PESO_FRETE")->SetAsFloat(1500);
    }
};

// The number of a new bill by the CT-e settings, with bills 4 of company 1, 9 of company 3
// (sharing the numbering) and 20 of company 2 (numbering of its own); the series and defaults.
TEST_F(FreteCtrcDetalhe, NewBillTakesItsNumberSeriesAndDefaults)
{
    host("DELETE FROM NOVRA_VEN.PARAMETROS WHERE CODIGO_EMPRESA IN (2, 3)");
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_CTRC_EMPRESA) VALUES (3, 0)");
    host("INSERT INTO NOVRA_VEN.PARAMETROS (CODIGO_EMPRESA, CONTROLA_CTRC_EMPRESA) VALUES (2, 1)");
    host("INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (901, 1, 4, '7')");
    host("INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (902, 3, 9, 'U')");
    host("INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (903, 2, 20, 'U')");
    host("INSERT INTO NOVRA_FIS.CTE (ID_CTE, CODIGO_EMPRESA, NUMERO_CTE, SERIE) VALUES (1, 1, 30, '7')");
    host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE) VALUES (40, 'Fretes de saída', '2')");
    const struct {
        QVariant utiliza, ambiente, controla, categoria;
        double numero;
        const char *serie;
    } casos[] = {
        // Homologation, shared numbering: past 9 of company 3 (company 2 keeps its own).
        {1, 2, 0, QVariant(), 10, "U"},
        {0, 2, QVariant(), 40, 10, "2"},
        // Homologation, its own: past its 4.
        {1, 2, 1, 40, 5, "2"},
        // Production: the CT-e numbering function (past CT-e 30 of series 7), the CT-e series.
        {1, 1, 0, 40, 31, "7"},
        // CT-e off in environment 1, or no environment: 1.
        {0, 1, 0, QVariant(), 1, "U"},
        {1, QVariant(), 0, QVariant(), 1, "U"},
    };
    auto l = abreLista();
    for (const auto &c : casos) {
        host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = :u, IDENTIFICACAO_AMBIENTE_CTE = :a, CONTROLA_CTRC_EMPRESA = :c, SERIE_CTE = '7', "
             "CATEGORIA_FRETE_SAIDA = :cat WHERE CODIGO_EMPRESA = 1",
             {{"u", c.utiliza}, {"a", c.ambiente}, {"c", c.controla}, {"cat", c.categoria}});
        noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
            EXPECT_EQ(campo(e, "NUMERO_CTRC")->AsFloat(), c.numero) << c.utiliza.toString().toStdString() << c.ambiente.toString().toStdString();
            EXPECT_EQ(campo(e, "SERIE")->AsString(), QString::fromLatin1(c.serie));
            EXPECT_GT(campo(e, "ID_FRETE_CTRC")->AsFloat(), 0);
            EXPECT_EQ(campo(e, "DATA_EMISSAO")->AsDateTime().date(), QDate::currentDate());
            EXPECT_EQ(campo(e, "QUEMPAGA")->AsInteger(), 0);
            EXPECT_EQ(campo(e, "TIPO_PRECO")->AsInteger(), 3);
            EXPECT_EQ(campo(e, "NOTA_PROPRIA")->AsInteger(), 1);
            EXPECT_EQ(campo(e, "TIPO_VIAGEM")->AsString(), QStringLiteral("I"));
            EXPECT_EQ(campo(e, "SITUACAO_CTE")->AsString(), QStringLiteral("D"));
            EXPECT_EQ(e->PageControl1->ActivePage(), e->tsCTRC);
        });
    }
    EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 3);  // Sair without saving keeps nothing
}

// Weight, price, toll, subtotal, ICMS and total; with rounding half to even.
TEST_F(FreteCtrcDetalhe, SubtotalIcmsAndTotal)
{
    EXPECT_DOUBLE_EQ(SubtotalFrete(24500, 85.50), 2094.75);  // 24.5 t × 85.50
    EXPECT_DOUBLE_EQ(SubtotalFrete(1, 0.01), 0.00);          // 0.00001 → 0.000 → 0.00
    EXPECT_DOUBLE_EQ(SubtotalFrete(1500, 0), 0.00);
    EXPECT_DOUBLE_EQ(SubtotalFrete(2125, 1), 2.12);  // 2.125 to even → 2.12
    // 100 + 10 + 5 + 35.50 + 2 = 152.50; the ICMS 18.30 enters only when the payer bears it.
    EXPECT_DOUBLE_EQ(CalculaTotalFrete(100, 10, 5, 35.5, 2, 18.3, 0).base, 152.5);
    EXPECT_DOUBLE_EQ(CalculaTotalFrete(100, 10, 5, 35.5, 2, 18.3, 0).total, 152.5);
    EXPECT_DOUBLE_EQ(CalculaTotalFrete(100, 10, 5, 35.5, 2, 18.3, 1).total, 170.8);
    // 215.50 at 12 % = 25.86; 152.55 at 7 % = 10.6785 stored as 10.68, in cents.
    EXPECT_DOUBLE_EQ(ValorIcmsFrete(215.5, 12), 25.86);
    EXPECT_DOUBLE_EQ(ValorIcmsFrete(152.55, 7), 10.68);

    // In the editor: price 7 of company 1 (120 per tonne, toll 35.50, type 1 "Carne").
    host("UPDATE NOVRA_VEN.PARAMETROS SET ICMS_PAGO_TOMADOR = 1 WHERE CODIGO_EMPRESA = 1");
    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        preenche(e);
        e->edtPreco->OnEnter(e->edtPreco);
        campo(e, "ID_PRECO_FRETE")->SetAsInteger(7);
        e->PrecoExit();
        EXPECT_EQ(campo(e, "TIPO_PRECO")->AsInteger(), 1);
        EXPECT_EQ(e->rgTipoPreco->ItemIndex(), 0);  // "Carne"
        EXPECT_EQ(e->lblValorTonelada->Caption(), QStringLiteral("120,00"));
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_PEDAGIO")->AsFloat(), 35.5);
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_SUBTOTAL")->AsFloat(), 180);  // 1.5 t × 120
        EXPECT_DOUBLE_EQ(campo(e, "BASE_CALCULO")->AsFloat(), 215.5);
        // The rate's exit with the base showing "0,00" leaves the ICMS; else base × rate in cents.
        campo(e, "BASE_CALCULO")->SetAsFloat(0);
        campo(e, "ALIQUOTA")->SetAsFloat(12);
        campo(e, "VALOR_ICMS")->SetAsFloat(3);
        e->edtBase->setText(QStringLiteral("0,00"));
        e->AliquotaExit();
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_ICMS")->AsFloat(), 3);
        campo(e, "BASE_CALCULO")->SetAsFloat(215.5);
        e->edtBase->setText(QStringLiteral("215,50"));
        e->edtAliquota->setText(QStringLiteral("12,00"));
        e->AliquotaExit();
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_ICMS")->AsFloat(), 25.86);
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_TOTAL")->AsFloat(), 215.5 + 25.86);
        // A price of another company is no price of this one.
        campo(e, "ID_PRECO_FRETE")->SetAsInteger(8);
        e->PrecoExit();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Código preço frete inválido"));
        EXPECT_TRUE(campo(e, "ID_PRECO_FRETE")->IsNull());
        campo(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(5353);
        campo(e, "VALOR_PEDAGIO")->SetAsFloat(40);
        campo(e, "ID_PRECO_FRETE")->SetAsInteger(7);
        e->PrecoExit();
        clica(e->B_Grava);
    });
    const double id = hostScalar("SELECT MAX(ID_FRETE_CTRC) FROM NOVRA_PEC.FRETE_CTRC").toDouble();
    // Opening it again re-reads the price row and recomputes, the toll left as stored.
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET VALOR_SUBTOTAL = 1, VALOR_PEDAGIO = 40 WHERE ID_FRETE_CTRC = :id", {{"id", id}});
    host("UPDATE NOVRA_PEC.PRECO_FRETE SET VALOR_FRETE = 100, VALOR_PEDAGIO = 99 WHERE ID_PRECO_FRETE = 7");
    l->FiltrarTipo();
    ASSERT_TRUE(l->Q_Fretes->Locate(QStringLiteral("ID_FRETE_CTRC"), id));
    noEditor(l.get(), false, [&](TF_Fretes_CTRC_Detalhe *e) {
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_SUBTOTAL")->AsFloat(), 150);  // 1.5 t × 100
        EXPECT_DOUBLE_EQ(campo(e, "VALOR_PEDAGIO")->AsFloat(), 40);
        EXPECT_DOUBLE_EQ(campo(e, "BASE_CALCULO")->AsFloat(), 190);
    });
}

// The CFOP of the sender's and the recipient's states; the messages of what it lacks.
TEST_F(FreteCtrcDetalhe, CfopFromThePartiesStates)
{
    EXPECT_EQ(NaturezaOperacaoFrete(QStringLiteral("TO"), QStringLiteral("GO")).toInt(), 6353);
    EXPECT_TRUE(NaturezaOperacaoFrete(QStringLiteral("GO"), QStringLiteral("TO")).isNull());
    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        const struct {
            int pagador;
            const char *origem, *destino, *mensagem;
            double cfop;
        } casos[] = {
            {0, "TO", "GO", nullptr, 6353},
            {1, "TO", "TO", nullptr, 5353},
            {0, "GO", "TO", nullptr, 5353},  // no row: the CFOP stays
            {0, "", "TO", "U.F. do Remetente inexistente ou não Informado!", 5353},
            {0, "-", "TO", "U.F. do Remetente inexistente ou não Informado!", 5353},
            {0, "TO", " ", "U.F. do Destinatário inexistente ou não Informado!", 5353},
            {4, "TO", "GO", "Tipo de Frete(Pago/A Pagar) não Informado!", 5353},
            {-1, "TO", "GO", "Tipo de Frete(Pago/A Pagar) não Informado!", 5353},
        };
        for (const auto &c : casos) {
            dialogs->shown.clear();
            e->Frete_Natureza_Operacao(c.pagador, QString::fromUtf8(c.origem), QString::fromUtf8(c.destino));
            EXPECT_EQ(dialogs->lastText(), c.mensagem ? QString::fromUtf8(c.mensagem) : QString()) << c.origem << c.destino;
            EXPECT_EQ(campo(e, "CODIGO_NATUREZA_OPERACAO")->AsFloat(), c.cfop) << c.origem << c.destino;
        }
        // Through the cargo nature's exit: the sender's state label and the recipient's UF.
        campo(e, "ID_ENTIDADE_REMETENTE")->SetAsInteger(1);
        e->RemetenteExit();
        campo(e, "ID_ENTIDADE_DESTINATARIO")->SetAsInteger(12);
        e->DestinatarioExit();
        EXPECT_EQ(campo(e, "UF_DESTINATARIO")->AsString(), QStringLiteral("GO"));
        EXPECT_EQ(campo(e, "ENDERECO_DESTINATARIO")->AsString(), QStringLiteral("Av. B 200"));
        EXPECT_FALSE(e->edtEndDestinatario->ReadOnly());  // type 'E'
        campo(e, "ID_NATUREZA_CARGA")->SetAsInteger(2);
        EXPECT_TRUE(e->NaturezaExit());
        EXPECT_EQ(campo(e, "CODIGO_NATUREZA_OPERACAO")->AsFloat(), 6353);
        EXPECT_EQ(e->lblNatureza->Caption(), QStringLiteral("MIUDOS CONGELADOS"));
        campo(e, "ID_ENTIDADE_DESTINATARIO")->SetAsInteger(10);
        e->DestinatarioExit();
        EXPECT_TRUE(e->edtEndDestinatario->ReadOnly());
        campo(e, "ID_NATUREZA_CARGA")->Clear();
        EXPECT_FALSE(e->NaturezaExit());
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("A Natureza da Carga é de preenchimento Obrigatório!"));
    });
}

// F3 in a coded field opens its search; the chosen code goes into the field and its exit runs.
TEST_F(FreteCtrcDetalhe, F3SearchesFillTheFieldAndRunItsExit)
{
    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        QString sql;
        modal->expect([&](TForm *f) {
            auto *p = qobject_cast<TF_PesquisaGlobal2 *>(f);
            EXPECT_TRUE(p);
            if (!p)
                return mrCancel;
            sql = p->Query->SQL.Text();
            EXPECT_TRUE(p->Query->Locate(QStringLiteral("Código"), 2));
            return mrOk;
        });
        e->PageControl1->SetActivePage(e->tsNotas);
        e->SetActiveControl(e->edtNatureza);
        int f3 = VK_F3;
        e->FormKeyDown(f3, Qt::NoModifier);
        EXPECT_EQ(modal->pending(), 0);
        EXPECT_TRUE(sql.contains(QStringLiteral("NOVRA_PEC.NATUREZA_CARGA"))) << sql.toStdString();
        EXPECT_EQ(campo(e, "ID_NATUREZA_CARGA")->AsInteger(), 2);
        EXPECT_EQ(e->lblNatureza->Caption(), QStringLiteral("MIUDOS CONGELADOS"));
        // F3 in the observation inserts the standard one.
        e->PageControl1->SetActivePage(e->tsDadosAdicionais);
        e->SetActiveControl(e->memoObservacao);
        f3 = VK_F3;
        e->FormKeyDown(f3, Qt::NoModifier);
        EXPECT_EQ(campo(e, "OBSERVACAO")->AsString(), QStringLiteral("FRETE POR CONTA DO REMETENTE"));
    });
}

// A rural property: the sender's labels show it, the recipient's address becomes it; unticking
// the box clears its code.
TEST_F(FreteCtrcDetalhe, RuralPropertiesOfSenderAndRecipient)
{
    host("INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CNPJ_PROPRIEDADE, CEP, INSCRICAO_PRODUTOR) "
         "VALUES (60, 'FAZENDA BOA VISTA', 1, NULL, '77001002', '29.123.456-7')");
    host("INSERT INTO NOVRA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, DESCRICAO, ID_ENTIDADE, CNPJ_PROPRIEDADE, CEP) "
         "VALUES (61, 'SITIO AGUA LIMPA', 10, '12.345.678/0001-90', '77001002')");
    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        EXPECT_TRUE(e->edtPropRemetente->isHidden());
        campo(e, "ID_ENTIDADE_REMETENTE")->SetAsInteger(1);
        e->RemetenteExit();
        campo(e, "PROPRIEDADE_RURAL_REMETENTE")->SetAsInteger(1);
        e->PropriedadeClick(true);
        EXPECT_FALSE(e->edtPropRemetente->isHidden());
        campo(e, "ID_PROPRIEDADE_REMETENTE")->SetAsInteger(60);
        e->PropriedadeExit(true);
        // Its name, its postal code's city and state, the entity's CNPJ (the property has none).
        EXPECT_EQ(e->lblEndRemetente->Caption(), QStringLiteral("FAZENDA BOA VISTA"));
        EXPECT_EQ(e->lblCidRemetente->Caption(), QStringLiteral("Palmas"));
        EXPECT_EQ(e->lblUfRemetente->Caption(), QStringLiteral("TO"));
        EXPECT_EQ(e->lblCpfRemetente->Caption(), QStringLiteral("11.222.333/0001-81"));
        EXPECT_EQ(e->lblInscRemetente->Caption(), QStringLiteral("29.123.456-7"));
        campo(e, "ID_ENTIDADE_DESTINATARIO")->SetAsInteger(10);
        e->DestinatarioExit();
        campo(e, "PROPRIEDADE_RURAL_DESTINATARIO")->SetAsInteger(1);
        e->PropriedadeClick(false);
        campo(e, "ID_PROPRIEDADE_DESTINATARIO")->SetAsInteger(61);
        e->PropriedadeExit(false);
        EXPECT_EQ(campo(e, "ENDERECO_DESTINATARIO")->AsString(), QStringLiteral("SITIO AGUA LIMPA"));
        EXPECT_EQ(campo(e, "CIDADE_DESTINATARIO")->AsString(), QStringLiteral("Palmas"));
        EXPECT_EQ(e->lblCpfDestinatario->Caption(), QStringLiteral("12.345.678/0001-90"));
        campo(e, "PROPRIEDADE_RURAL_DESTINATARIO")->SetAsInteger(0);
        e->PropriedadeClick(false);
        EXPECT_TRUE(campo(e, "ID_PROPRIEDADE_DESTINATARIO")->IsNull());
        EXPECT_TRUE(e->edtPropDestinatario->isHidden());
    });
}

// The vehicle fills and locks its fields; an unknown one frees them; the plate's state is checked.
TEST_F(FreteCtrcDetalhe, VehicleAndPlateState)
{
    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        EXPECT_TRUE(e->edtPlaca->isEnabled());
        // The plate is typed over "lll 9a99": three letters, a blank, a digit, a letter or digit, two digits.
        EXPECT_EQ(campo(e, "PLACA")->EditMask, QStringLiteral("lll 9a99;1;_"));
        EXPECT_FALSE(e->edtPlaca->inputMask().isEmpty());
        campo(e, "CODIGO_VEICULO")->SetAsInteger(50);
        e->VeiculoExit();
        EXPECT_EQ(campo(e, "MARCA_VEICULO")->AsString(), QStringLiteral("SCANIA DO BRASI"));  // its first 15 characters
        EXPECT_EQ(campo(e, "PLACA")->AsString(), QStringLiteral("QWE 1R23"));
        EXPECT_EQ(campo(e, "UF_PLACA")->AsString(), QStringLiteral("TO"));
        EXPECT_EQ(campo(e, "PLACA_CARRETA")->AsString(), QStringLiteral("ASD 4F56"));
        for (QWidget *w : {static_cast<QWidget *>(e->edtMarca), static_cast<QWidget *>(e->edtPlaca), static_cast<QWidget *>(e->edtUfPlaca),
                           static_cast<QWidget *>(e->edtCarreta), static_cast<QWidget *>(e->b_UfPlaca)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e->edtCidadePlaca->isEnabled());
        campo(e, "CODIGO_VEICULO")->SetAsInteger(77);
        e->VeiculoExit();
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O veículo informado não existe cadastrado no módulo patrimonial!"));
        EXPECT_TRUE(e->edtPlaca->isEnabled());
        campo(e, "UF_PLACA")->SetAsString(QStringLiteral("XX"));
        dialogs->shown.clear();
        EXPECT_FALSE(e->UfPlacaExit());
        ASSERT_FALSE(dialogs->shown.empty());
        EXPECT_EQ(dialogs->shown.front().text, QStringLiteral("Unidade de Federação não localizada! Verifique se foi informada corretamente."));
        EXPECT_EQ(e->ActiveControl(), e->edtUfPlaca);
        campo(e, "UF_PLACA")->SetAsString(QStringLiteral("GO"));
        EXPECT_TRUE(e->UfPlacaExit());
        // The reduction rate follows the ICMS situation's reduction type.
        campo(e, "SITUACAO_TRIBUTACAO_ICMS")->SetAsInteger(20);
        e->SituacaoExit();
        EXPECT_TRUE(e->edtAliquotaReducao->isEnabled());
        campo(e, "SITUACAO_TRIBUTACAO_ICMS")->SetAsInteger(0);
        e->SituacaoExit();
        EXPECT_FALSE(e->edtAliquotaReducao->isEnabled());
        // Codes of three digits, as the bill keeps them as numbers: 51 is "051", 60 is "060".
        host("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) VALUES ('051', 'Diferimento', 1)");
        host("INSERT INTO NOVRA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, CODIGO_TIPO_REDUCAO) VALUES ('060', 'Cobrado por ST', 0)");
        const struct {
            int codigo;
            const char *descricao;
            bool reducao;
        } casos[] = {{51, "Diferimento", true}, {60, "Cobrado por ST", false}, {20, "Com redução", true}, {0, "Tributada", false}, {41, "", false}};
        for (const auto &c : casos) {
            campo(e, "SITUACAO_TRIBUTACAO_ICMS")->SetAsInteger(c.codigo);
            e->SituacaoExit();
            EXPECT_EQ(e->lblSituacao->Caption(), QString::fromUtf8(c.descricao)) << c.codigo;
            EXPECT_EQ(e->edtAliquotaReducao->isEnabled(), c.reducao) << c.codigo;
        }
    });
}

// F8's standard observation fits up to 92 characters already typed; the special conditions of
// the own transported note's products: frozen, chilled, both (frozen).
TEST_F(FreteCtrcDetalhe, StandardObservationsAndSpecialConditions)
{
    host("INSERT INTO NOVRA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (1, 'CONGELADO')");
    host("INSERT INTO NOVRA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (2, 'RESFRIADO')");
    host("INSERT INTO NOVRA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (3, 'AMBIENTE')");
    host("UPDATE NOVRA_VEN.PRODUTO SET ID_TIPO_CONSERVACAO = 2 WHERE SEQUENCIAL_PRODUTO = 1");
    host("UPDATE NOVRA_VEN.PRODUTO SET ID_TIPO_CONSERVACAO = 1 WHERE SEQUENCIAL_PRODUTO = 2");
    // Note 1002 carries product 2 besides product 1; 1003 only product 1 (chilled).
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, PESO) VALUES (2002, 1002, 2, 10)");
    host("INSERT INTO NOVRA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, PESO) VALUES (2003, 1004, 2, 10)");
    host("DELETE FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = 1004 AND SEQUENCIAL_PRODUTO = 1");
    const QVariant n1002 = hostScalar("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1002");
    const QVariant n1003 = hostScalar("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1003");
    const QVariant n1004 = hostScalar("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1004");
    EXPECT_EQ(CondicoesEspeciaisTransporte(n1004, 1), QStringLiteral("MANTER CONGELADO DE -25C A -15C "));
    EXPECT_EQ(CondicoesEspeciaisTransporte(n1003, 1), QStringLiteral("MANTER RESFRIADO DE 0C A 5C "));
    EXPECT_EQ(CondicoesEspeciaisTransporte(n1002, 1), QStringLiteral("MANTER CONGELADO DE -25C A -15C "));
    EXPECT_EQ(CondicoesEspeciaisTransporte(n1002, 0), QString());  // another issuer's note

    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        campo(e, "OBSERVACAO")->SetAsString(QString(92, QLatin1Char('x')));
        int f8 = VK_F8;
        e->FormKeyDown(f8, Qt::NoModifier);
        EXPECT_EQ(campo(e, "OBSERVACAO")->AsString(), QString(92, QLatin1Char('x')) + QStringLiteral("\nFRETE POR CONTA DO REMETENTE"));
        campo(e, "OBSERVACAO")->SetAsString(QString(93, QLatin1Char('x')));
        f8 = VK_F8;
        e->FormKeyDown(f8, Qt::NoModifier);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não há espaço suficiente para colar a Observação padrão!!!"));
        EXPECT_EQ(campo(e, "OBSERVACAO")->AsString(), QString(93, QLatin1Char('x')));
        campo(e, "OBSERVACAO")->SetAsString(QStringLiteral("CARGA"));
        campo(e, "NOTA_SAIDA_TRANSPORTADA")->SetValue(n1003);
        e->b_CondicoesEspeciais->Click();
        EXPECT_EQ(campo(e, "OBSERVACAO")->AsString(), QStringLiteral("CARGA\nMANTER RESFRIADO DE 0C A 5C "));
    });
}

// The list's computed columns under the bill's own names: a bill kept without the transported
// note's number shows its outgoing note's, and the money values come rounded to the cent; the
// editor's special conditions then read that outgoing note.
TEST_F(FreteCtrcDetalhe, ListYieldsTheTransportedNoteAndRoundedValues)
{
    host("INSERT INTO NOVRA_VEN.TIPO_CONSERVACAO (ID_TIPO_CONSERVACAO, DESCRICAO) VALUES (4, 'RESFRIADO')");
    host("UPDATE NOVRA_VEN.PRODUTO SET ID_TIPO_CONSERVACAO = 4 WHERE SEQUENCIAL_PRODUTO = 1");
    geraFrete({1001, 1002, 1003}, 2300, 120);
    // Bill 1 as older rows keep it: no transported number, values with a third decimal.
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET NOTA_SAIDA_TRANSPORTADA = NULL, VALOR_SUBTOTAL = 180.004, BASE_CALCULO = 10.006, VALOR_TOTAL = 215.496 "
         "WHERE NUMERO_CTRC = 1");
    const double n1001 = hostScalar("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001").toDouble();
    const double n1003 = hostScalar("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1003").toDouble();
    auto l = abreLista();
    const auto valor = [&](const char *coluna) { return l->Q_Fretes->FieldByName(QString::fromLatin1(coluna))->AsFloat(); };
    ASSERT_TRUE(l->Q_Fretes->Locate(QStringLiteral("NUMERO_CTRC"), 2));
    EXPECT_DOUBLE_EQ(valor("NOTA_SAIDA_TRANSPORTADA"), n1003);  // stored
    // 0.8 t * 120 = 96.00 + 35.50 toll.
    EXPECT_DOUBLE_EQ(valor("VALOR_SUBTOTAL"), 96);
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL"), 131.5);
    ASSERT_TRUE(l->Q_Fretes->Locate(QStringLiteral("NUMERO_CTRC"), 1));
    EXPECT_DOUBLE_EQ(valor("NOTA_SAIDA_TRANSPORTADA"), n1001);  // the outgoing note's
    EXPECT_DOUBLE_EQ(valor("VALOR_SUBTOTAL"), 180.00);
    EXPECT_DOUBLE_EQ(valor("BASE_CALCULO"), 10.01);
    EXPECT_DOUBLE_EQ(valor("VALOR_TOTAL"), 215.50);
    noEditor(l.get(), false, [&](TF_Fretes_CTRC_Detalhe *e) {
        campo(e, "OBSERVACAO")->SetAsString(QStringLiteral("CARGA"));
        e->b_CondicoesEspeciais->Click();
        EXPECT_EQ(campo(e, "OBSERVACAO")->AsString(), QStringLiteral("CARGA\nMANTER RESFRIADO DE 0C A 5C "));
    });
}

// The save checks in their order, each with its page and field; nothing is written until all pass.
TEST_F(FreteCtrcDetalhe, SaveChecksInTheirOrder)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = 1, IDENTIFICACAO_AMBIENTE_CTE = 2 WHERE CODIGO_EMPRESA = 1");
    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        auto grava = [&](const char *esperada, TTabSheet *pagina, QWidget *foco) {
            dialogs->shown.clear();
            clica(e->B_Grava);
            EXPECT_EQ(dialogs->lastText().toStdString(), std::string(esperada));
            if (pagina) {
                EXPECT_EQ(e->PageControl1->ActivePage(), pagina) << esperada;
            }
            if (foco) {
                EXPECT_EQ(e->ActiveControl(), foco) << esperada;
            }
            EXPECT_TRUE(e->isVisible());
            EXPECT_EQ(e->Frete()->State(), TDataSetState::dsInsert);
            EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 0);
        };
        // Neither number nor sender: the number first.
        campo(e, "NUMERO_CTRC")->Clear();
        grava("É necessário Informar o número CTRC!", e->tsCTRC, e->edtNumero);
        campo(e, "NUMERO_CTRC")->SetAsInteger(1);
        campo(e, "DATA_EMISSAO")->Clear();
        grava("É necessário Informar a data de Emissão!", e->tsCTRC, e->edtEmissao);
        campo(e, "DATA_EMISSAO")->SetAsDate(QDate::currentDate());
        EXPECT_FALSE(campo(e, "DATA_RETORNO")->IsNull());  // taken from the emission date
        grava("É necessário Informar o Local de Coleta!", e->tsDadosAdicionais, e->edtColeta);
        campo(e, "ID_CIDADE_COLETA")->SetAsInteger(1);
        grava("É necessário Informar o Valor da Fatura!", e->tsNotas, e->edtTotalFatura);
        campo(e, "TOTAL_FATURA")->SetAsFloat(7500);
        grava("É necessário Informar o Local da Entrega!", e->tsDadosAdicionais, e->edtEntrega);
        campo(e, "ID_CIDADE_ENTREGA")->SetAsInteger(2);
        grava("É necessário Informar dados do Remetente!", e->tsCTRC, e->edtRemetente);
        campo(e, "ID_ENTIDADE_REMETENTE")->SetAsInteger(1);
        grava("É necessário Informar dados do Destinatário!", e->tsCTRC, e->edtDestinatario);
        campo(e, "ID_ENTIDADE_DESTINATARIO")->SetAsInteger(10);
        grava("É necessário Informar a Situação Tributária do ICMS!", e->tsCTRC, e->edtSituacao);
        campo(e, "SITUACAO_TRIBUTACAO_ICMS")->SetAsInteger(20);
        grava("É necessário informar o campo Alíquota de Redução!", e->tsCTRC, nullptr);
        campo(e, "ALIQUOTA_REDUCAO")->SetAsFloat(20);
        grava("É necessário Informar o CFOP.", e->tsCTRC, e->edtCfop);
        campo(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(1353);
        campo(e, "QUEMPAGA")->Clear();
        grava("É necessário Informar o campo Quem Paga do Frete!", e->tsCTRC, nullptr);
        campo(e, "QUEMPAGA")->SetAsInteger(1);
        grava("É necessário Informar o campo Código Veículo!", e->tsCTRC, e->edtVeiculo);
        campo(e, "CODIGO_VEICULO")->SetAsInteger(51);
        campo(e, "SITUACAO_TRIBUTACAO_ICMS")->SetAsInteger(41);
        grava("Situação Tributária ICMS inexistente !", e->tsCTRC, e->edtSituacao);
        campo(e, "SITUACAO_TRIBUTACAO_ICMS")->SetAsInteger(0);
        grava("O campo Natureza Carga não foi informado!", e->tsNotas, e->edtNatureza);
        campo(e, "ID_NATUREZA_CARGA")->SetAsInteger(1);
        // Leaving the nature derives the CFOP of the states again (TO to TO); typed over by an entry's.
        e->SetActiveControl(e->edtEspecie);
        EXPECT_EQ(campo(e, "CODIGO_NATUREZA_OPERACAO")->AsFloat(), 5353);
        campo(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(1353);
        grava("Natureza de Operação inexistente !", e->tsCTRC, e->edtCfop);  // 1353 is an entry's
        campo(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(5353);
        // A trip of another plate asks; No stops.
        host("INSERT INTO NOVRA_VEN.VIAGEM_TRANSPORTADORA (ID_VIAGEM_TRANSPORTADORA, CODIGO_EMPRESA, PLACA_VEICULO, CODIGO_MOTORISTA) VALUES (1, 1, 'OUT 0000', 1)");
        campo(e, "ID_VIAGEM_TRANSPORTADORA")->SetAsInteger(1);
        dialogs->expect(IDNO);
        grava("Esta viagem não possui a mesma placa e motorista informados no CTRC. Deseja Continuar? ", nullptr, nullptr);
        campo(e, "ID_VIAGEM_TRANSPORTADORA")->Clear();
        // Vehicle 51 has no RNTRC.
        grava("É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de Bens!", nullptr, nullptr);
        campo(e, "CODIGO_VEICULO")->SetAsInteger(50);
        // The outgoing-freight category generates Sintegra 70: the missing note data asks.
        host("INSERT INTO NOVRA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, REGISTRO_70) VALUES (41, 'Frete', 1)");
        e->parametros.categoriaFreteSaida = 41;
        dialogs->expect(IDNO);
        grava("A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está parametrizada para gerar o arquivo 70 do Sintegra,e está "
              "faltando informar alguns campos referente a nota fiscal transportada, essas informações são necessárias para geração do Sintegra. Deseja "
              "Continuar? ",
              nullptr, nullptr);
        dialogs->expect(IDYES);
        campo(e, "OBSERVACAO")->SetAsString(QStringLiteral("carga viva"));
        clica(e->B_Grava);
        EXPECT_FALSE(e->isVisible());
    });
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, CODIGO_EMPRESA, OBSERVACAO, ID_ENTIDADE_REMETENTE, CODIGO_VEICULO FROM NOVRA_PEC.FRETE_CTRC"),
              QStringList{"1.00|1.00|CARGA VIVA|1.00|50.00"});
    // The list shows the new bill.
    EXPECT_TRUE(l->Q_Fretes->Locate(QStringLiteral("NUMERO_CTRC"), 1));
    EXPECT_EQ(l->Q_Fretes->FieldByName(QStringLiteral("NOME_REMETENTE"))->AsString(), QStringLiteral("Frigorífico Teste Ltda"));
}

// The number proposed at show is taken again at save: another bill that took it meanwhile moves
// this one on; a bill released for emission opens with its pages off.
TEST_F(FreteCtrcDetalhe, TwoEditorsNeverSaveOneNumber)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = 0, IDENTIFICACAO_AMBIENTE_CTE = 2, CONTROLA_CTRC_EMPRESA = 1 WHERE CODIGO_EMPRESA = 1");
    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        EXPECT_EQ(campo(e, "NUMERO_CTRC")->AsFloat(), 1);
        preenche(e);
        campo(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(5353);
        // Another workstation's editor saves number 1 first.
        host("INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC) VALUES (900, 1, 1)");
        clica(e->B_Grava);
    });
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC FROM NOVRA_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"), (QStringList{"1.00", "2.00"}));
    // A number typed by hand is kept.
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        EXPECT_EQ(campo(e, "NUMERO_CTRC")->AsFloat(), 3);
        preenche(e);
        campo(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(5353);
        campo(e, "NUMERO_CTRC")->SetAsInteger(7);
        host("INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC) VALUES (901, 1, 3)");
        clica(e->B_Grava);
    });
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC FROM NOVRA_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"), (QStringList{"1.00", "2.00", "3.00", "7.00"}));
    host("UPDATE NOVRA_PEC.FRETE_CTRC SET LIBERADO = 1 WHERE NUMERO_CTRC = 7");
    l->FiltrarTipo();
    ASSERT_TRUE(l->Q_Fretes->Locate(QStringLiteral("NUMERO_CTRC"), 7));
    noEditor(l.get(), false, [&](TF_Fretes_CTRC_Detalhe *e) {
        EXPECT_FALSE(e->tsCTRC->isEnabled());
        EXPECT_FALSE(e->tsDadosAdicionais->isEnabled());
        EXPECT_FALSE(e->gbMercadoria->isEnabled());
        EXPECT_FALSE(e->b_NotaInclui->isEnabled());
        EXPECT_FALSE(e->b_NotaExclui->isEnabled());
    });
}

// Two workstations saving freight bills at the same instant: the other one generates load list
// 100's two bills (numbers 1 and 2, series 'U') and holds its transaction open while this
// editor saves a new bill proposed as number 1; the save waits for that numbering and takes 3.
// The number is the company's and the series' once, whoever stores it.
TEST_F(FreteCtrcDetalhe, TwoWorkstationsSavingAtOnceNeverStoreOneNumber)
{
    host("UPDATE NOVRA_VEN.PARAMETROS SET UTILIZA_CTE = 0, IDENTIFICACAO_AMBIENTE_CTE = 2, CONTROLA_CTRC_EMPRESA = 1 WHERE CODIGO_EMPRESA = 1");
    Estacao b(database, QStringLiteral("ESTACAO_B"));
    auto l = abreLista();
    QString erroB;
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        EXPECT_EQ(campo(e, "NUMERO_CTRC")->AsFloat(), 1);
        EXPECT_EQ(campo(e, "SERIE")->AsString(), QStringLiteral("U"));
        preenche(e);
        campo(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(5353);
        std::promise<void> gerou;
        std::thread tb([&] {
            erroB = b.numaTransacao([&] {
                for (int n : {1001, 1002, 1003})
                    b.exec(QStringLiteral("INSERT INTO NOVRA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, %1)").arg(n));
                b.exec(QStringLiteral("BEGIN NOVRA_PEC.PKG_FRETE_CTRC.GERAR_FRETE(100, 1, 7, 1, 0, NULL, 5, 2300, 120, 0, 1); END;"));
                gerou.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            });
        });
        gerou.get_future().wait();
        clica(e->B_Grava);
        tb.join();
    });
    EXPECT_EQ(erroB.toStdString(), "");
    EXPECT_EQ(linhas("SELECT NUMERO_CTRC, SERIE, ID_ENTIDADE_DESTINATARIO FROM NOVRA_PEC.FRETE_CTRC ORDER BY NUMERO_CTRC"),
              (QStringList{"1.00|U|10.00", "2.00|U|11.00", "3.00|U|10.00"}));
    // A number stored already is refused by the database itself.
    EXPECT_THROW(host("INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (990, 1, 3, 'U')"), EDatabaseError);
    host("INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (991, 1, 3, 'X')");
    host("INSERT INTO NOVRA_PEC.FRETE_CTRC (ID_FRETE_CTRC, CODIGO_EMPRESA, NUMERO_CTRC, SERIE) VALUES (992, 2, 3, 'U')");
}

// Notes: adding one to a bill never saved saves the bill first (its checks included); the own
// note's search fills number and the key of that note; one species per bill; a paper note is
// never own.
TEST_F(FreteCtrcDetalhe, TransportedNotesOneSpeciesPerBill)
{
    // Two NF-e with number 1001's number: another issuer's first, then the own note 1001's.
    const QVariant numero = hostScalar("SELECT NOTA_SAIDA FROM NOVRA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CHAVE_ACESSO, SITUACAO) VALUES (70, :n, '17000000000000000000550010000000011000000070', 'A')",
         {{"n", numero}});
    host("INSERT INTO NOVRA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, NUMERO_DOCUMENTO, CHAVE_ACESSO, SITUACAO, SEQUENCIAL_NOTA) "
         "VALUES (71, :n, '17000000000000000000550010000000011000000071', 'A', 1001)",
         {{"n", numero}});
    host("UPDATE NOVRA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = 71 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    auto l = abreLista();
    noEditor(l.get(), true, [&](TF_Fretes_CTRC_Detalhe *e) {
        EXPECT_EQ(e->editorNotas->Caption(), QStringLiteral("Frete CTRC - Notas Fiscais Transportadas"));
        // The bill lacks its sender: the add stops on the bill's check, no note.
        e->PageControl1->SetActivePage(e->tsNotas);
        clica(e->b_NotaInclui);
        EXPECT_EQ(dialogs->lastText(), QStringLiteral("O campo Entidade do Remetente não foi informado!"));
        EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 0);
        preenche(e);
        campo(e, "CODIGO_NATUREZA_OPERACAO")->SetAsInteger(5353);
        // The bill is saved, the note editor opens on a new own NF-e; the search picks note 1001.
        modal->expect([&](TForm *f) {
            auto *n = qobject_cast<TF_Frete_CTRC_Nota *>(f);
            EXPECT_TRUE(n);
            if (!n)
                return mrCancel;
            EXPECT_EQ(hostScalar("SELECT COUNT(*) FROM NOVRA_PEC.FRETE_CTRC").toInt(), 1);
            EXPECT_EQ(n->cbEspecie->currentText(), QStringLiteral("55"));
            EXPECT_TRUE(n->ckPropria->isChecked());
            EXPECT_FALSE(n->pnlPropria->isHidden());
            EXPECT_TRUE(n->pnlTerceiros->isHidden());
            EXPECT_TRUE(n->pnlPapel->isHidden());
            // Another issuer's NF-e is known by its key.
            n->ckPropria->click();
            EXPECT_TRUE(n->pnlPropria->isHidden());
            EXPECT_FALSE(n->pnlTerceiros->isHidden());
            n->ckPropria->click();
            EXPECT_FALSE(n->pnlPropria->isHidden());
            modal->expect([&](TForm *p) {
                auto *pesquisa = qobject_cast<TF_PesquisaGlobal2 *>(p);
                EXPECT_TRUE(pesquisa);
                if (!pesquisa)
                    return mrCancel;
                EXPECT_TRUE(pesquisa->Query->Locate(QStringLiteral("Sequencial"), 1001));
                return mrOk;
            });
            n->b_NotaSaida->Click();
            EXPECT_EQ(e->Q_Notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat(), 1001);
            EXPECT_EQ(e->Q_Notas->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->Value(), numero);
            EXPECT_EQ(n->lblChave->Caption(), QStringLiteral("17000000000000000000550010000000011000000071"));
            clica(n->B_Grava);
            return mrOk;
        });
        clica(e->b_NotaInclui);
        EXPECT_EQ(modal->pending(), 0);
        ASSERT_EQ(e->Q_Notas->RecordCount(), 1);
        EXPECT_EQ(e->Q_Notas->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString(), QStringLiteral("17000000000000000000550010000000011000000071"));
        EXPECT_TRUE(e->Q_Notas->FieldByName(QStringLiteral("CHAVE_ACESSO_NFE"))->IsNull());
        EXPECT_EQ(e->Q_Notas->FieldByName(QStringLiteral("NF_PROPRIA_DESCRICAO"))->AsString(), QStringLiteral("PRÓPRIA"));
        // Changing the only note to a paper note is refused: the stored first note is an NF-e.
        modal->expect([&](TForm *f) {
            auto *n = static_cast<TF_Frete_CTRC_Nota *>(f);
            const int alturaNFe = n->height();
            n->cbEspecie->setCurrentText(QStringLiteral("1A"));
            EXPECT_TRUE(n->pnlNFe->isHidden());
            EXPECT_FALSE(n->pnlPapel->isHidden());
            EXPECT_GT(n->height(), alturaNFe);  // the paper note's editor is the taller
            EXPECT_TRUE(e->Q_Notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->IsNull());  // emptied with the species
            clica(n->B_Grava);
            EXPECT_EQ(dialogs->lastText(), QStringLiteral("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) cadastras com a "
                                                          "espécie NFe!\nSomente é possível inserir notas com a mesma espécie."));
            EXPECT_TRUE(n->isVisible());
            e->Q_Notas->Cancel();
            return mrCancel;
        });
        clica(e->b_NotaAltera);
        EXPECT_EQ(hostScalar("SELECT MODELO_NF FROM NOVRA_PEC.FRETE_CTRC_NOTA").toString(), QStringLiteral("55"));
    });
    // Without notes, a paper note ticked own is stored as another issuer's.
    host("DELETE FROM NOVRA_PEC.FRETE_CTRC_NOTA");
    l->FiltrarTipo();
    ASSERT_TRUE(l->Q_Fretes->Locate(QStringLiteral("NUMERO_CTRC"), 1));
    noEditor(l.get(), false, [&](TF_Fretes_CTRC_Detalhe *e) {
        modal->expect([&](TForm *f) {
            auto *n = static_cast<TF_Frete_CTRC_Nota *>(f);
            n->cbEspecie->setCurrentText(QStringLiteral("1A"));
            e->Q_Notas->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsInteger(555);
            e->Q_Notas->FieldByName(QStringLiteral("SERIE"))->SetAsString(QStringLiteral("1"));
            e->Q_Notas->FieldByName(QStringLiteral("NOTA_FISCAL_PROPRIA"))->SetAsInteger(1);
            clica(n->B_Grava);
            return mrOk;
        });
        clica(e->b_NotaInclui);
    });
    EXPECT_EQ(linhas("SELECT MODELO_NF, NOTA_FISCAL_PROPRIA, NUMERO_DOCUMENTO FROM NOVRA_PEC.FRETE_CTRC_NOTA"), QStringList{"1A|0.00|555.00"});
}

}  // namespace
