// "Regras de Impostos de Entrada": the ICMS, IPI and PIS/COFINS rules of an item side by side,
// read again at every show, with their captions, texts and formats; the groups' widths follow the
// window. The same cases run on the embedded server and on PostgreSQL.
#include "NotaEntradaFixture.h"
#include "ScriptedModal.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "vcl/Controls.h"
#include "vcl/cxVerticalGrid.h"

#include <QApplication>
#include <map>

namespace {

// Seeds tax rules under fixed ids, opens the rules window on a chosen triple of them and compares
// what its three grids show with the seeded data. SetUp stores the rules and creates one window,
// which the shows of a test then share, so a value left over from an earlier show would surface in
// a later one. The tests go through mostra, which scripts the modal dialog before opening it,
// copies the grids while it is open and checks how it closed. After that the tests work on the
// copies, or on the hidden window itself for field formats and layout.
class RegrasImpostoView : public NotaEntradaFixture {
public:
    // The ids run in bands that the tests rely on: 11 to 13 are ICMS rules, 21 and 22 IPI rules,
    // 31 and 32 PIS/COFINS rules. A call such as mostra(11, 21, 31) therefore names one rule per
    // grid, and 0 matches none of them.
    void SetUp() override
    {
        // The base fixture comes first because the inserts below go through its host().
        NotaEntradaFixture::SetUp();
        for (const char *sql : {
                 "INSERT INTO NOVRA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, DESCRICAO) VALUES (5, '02013000', 'Carne bovina')",
                 // Every column of the ICMS rule, with times of day to the second.
                 "INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                 "NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, ID_CLASSIFICACAO_FISCAL, DATA_INICIAL, DATA_FINAL, CODIGO_NATUREZA_OPERACAO, "
                 "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, ALIQUOTA_REDUCAO, PERC_ST_INTERNO, PERC_ST_MVA, PERC_ST_REDUCAO, ALIQUOTA_DIFERIMENTO, "
                 "USUARIO_CRIACAO, DATA_CRIACAO, USUARIO_ALTERACAO, DATA_ALTERACAO, ALIQUOTA_DIFERENCIAL, ALIQUOTA_ORIGEM, ALIQUOTA_ICMS_INTERNO, "
                 "DIFAL_FORMA_CALCULO) VALUES (11, 1, 'MT', 'SP', 3, 2, 5, TO_DATE('01/02/2026 08:30:15', 'DD/MM/YYYY HH24:MI:SS'), "
                 "TO_DATE('31/12/2026', 'DD/MM/YYYY'), 2101, '020', 12, 33.3333, 18, 140.5, 10, 12.5, 'FISCAL', "
                 "TO_DATE('15/01/2026 17:45:59', 'DD/MM/YYYY HH24:MI:SS'), NULL, NULL, 6, 12, 18, 'D')",
                 // Other state, no nature nor regime, a DIFAL form other than 'D'.
                 "INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, DIFAL_FORMA_CALCULO) VALUES (12, 4, 'SP', 'SP', '000', 18, 'U')",
                 // A rule of a category that is gone.
                 "INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, UF_ORIGEM, UF_DESTINO, "
                 "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (13, 99, 'SP', 'SP', '000', 18)",
                 // Entity 100 is suppliers 10 and 12: the first one shows.
                 "INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, ID_CLASSIFICACAO_FISCAL, "
                 "DATA_INICIAL, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, USUARIO_CRIACAO) "
                 "VALUES (21, 1, 100, 5, TO_DATE('02/03/2026 00:00', 'DD/MM/YYYY HH24:MI'), '00', 5, 'FISCAL')",
                 "INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) "
                 "VALUES (22, 99, '03', 0)",
                 // No supplier and no classification: those rows stay empty.
                 "INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, "
                 "ENQUADRAMENTO_ESTABELECIMENTO, CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
                 "CREDITO_PRESUMIDO) VALUES (31, 1, 1, '01', '101', '50', 1.65, 7.6, 0)",
                 "INSERT INTO NOVRA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, SEQUENCIAL_CATEGORIA_ENTRADA, ID_ENTIDADE, "
                 "ENQUADRAMENTO_ESTABELECIMENTO, CODIGO_SITUACAO_TRIBUTARIA) VALUES (32, 1, 101, 3, '70')",
             })
            host(QString::fromUtf8(sql));
        // Kept in the global pointer that mostra and the tests use. It is created once per test
        // and not once per show, which is what lets a test detect state carried over between
        // shows.
        F_Nota_Entrada_Detalhe_Item_RegrasImposto = CreateForm<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>();
    }
    // Undoes SetUp in reverse: the window goes while the base fixture it was created under is
    // still standing.
    void TearDown() override
    {
        delete F_Nota_Entrada_Detalhe_Item_RegrasImposto;
        NotaEntradaFixture::TearDown();
    }
    using Grade = std::map<QString, QString>;  // caption -> text of the visible rows
    // A copy of the three grids taken at one moment, so it stays valid after the window has closed
    // or has been shown again with other ids.
    struct Tela {
        Grade icms, ipi, pis;
    };
    // Indexes run over the visible rows only, so a hidden row never enters the map. Being keyed by
    // caption, the map drops the row order, and two rows with the same caption would count as one.
    static Grade le(TcxDBVerticalGrid *g)
    {
        // Comparing the whole map later makes a missing row, an extra row or a changed caption
        // fail, not just a wrong text.
        Grade r;
        for (int i = 0; i < g->VisibleRowCount(); ++i)
            r[g->VisibleCaption(i)] = g->VisibleText(i);
        return r;
    }
    // The window shown for three ids, as the user sees it; left with `sai`.
    Tela mostra(double icms, double ipi, double pis, const std::function<void(TF_Nota_Entrada_Detalhe_Item_RegrasImposto *)> &sai = {})
    {
        Tela t;
        TModalResult resultado = mrNone;
        // The script has to be registered before ChamaTela, since the grids are read while that
        // call is still showing the window. The lambda captures by reference and fills t during
        // the call, so t is ready once ChamaTela returns.
        modal->expect([&](TForm *f) {
            auto *v = qobject_cast<TF_Nota_Entrada_Detalhe_Item_RegrasImposto *>(f);
            EXPECT_EQ(v, F_Nota_Entrada_Detalhe_Item_RegrasImposto);
            // The EXPECT above does not stop the lambda, so this guard keeps a null pointer from
            // being used when some other form turns up.
            if (!v)
                return mrCancel;
            t = {le(v->vgICMS), le(v->vgIPI), le(v->vgPISCOFINS)};
            // A caller that passes sai takes over the closing as well as any checks on the open
            // window; without it the exit button is clicked.
            if (sai)
                sai(v);
            else
                v->B_Sair->Click();
            // mrNone leaves the result to the window's own way out, so the mrCancel expected after
            // the call comes from the button or key handler and not from this script.
            return mrNone;
        });
        F_Nota_Entrada_Detalhe_Item_RegrasImposto->ChamaTela(icms, ipi, pis);
        resultado = F_Nota_Entrada_Detalhe_Item_RegrasImposto->ModalResult();
        EXPECT_EQ(resultado, mrCancel);
        EXPECT_FALSE(F_Nota_Entrada_Detalhe_Item_RegrasImposto->isVisible());
        return t;
    }
    // True when there are rows and none of them has text. A grid without a single row gives false,
    // so an absent rule is expected to keep its captions and lose only its values.
    static bool vazia(const Grade &g)
    {
        for (const auto &[c, t] : g)
            if (!t.isEmpty())
                return false;
        return !g.empty();
    }
    ScopedModal modal;
};

TEST_F(RegrasImpostoView, ShowsTheThreeRulesWithTheirCaptionsTextsAndFormats)
{
    const Tela t = mostra(11, 21, 31);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_RegrasImposto->Caption(), QStringLiteral("Regras de Impostos de Entrada"));
    // Codes show as words: nature 3 is "Operador Logístico", regime 2 is "Simples Nacional" and
    // form 'D' is "Base Dupla (Por Dentro)". Numbers are cut to two decimals, 33.3333 giving
    // "33,33", and times lose their seconds without rounding up, 17:45:59 giving "17:45".
    const Grade icms = {
        {QStringLiteral("Código Regra"), QStringLiteral("11")},
        {QStringLiteral("Código Categoria"), QStringLiteral("1")},
        {QStringLiteral("Categoria"), QStringLiteral("Compra")},
        {QStringLiteral("UF Origem"), QStringLiteral("MT")},
        {QStringLiteral("UF Destino"), QStringLiteral("SP")},
        {QStringLiteral("Natureza"), QStringLiteral("Operador Logístico")},
        {QStringLiteral("Enquadramento"), QStringLiteral("Simples Nacional")},
        {QStringLiteral("NCM"), QStringLiteral("02013000")},
        {QStringLiteral("Data Inicial"), QStringLiteral("01/02/2026 08:30")},
        {QStringLiteral("Data Final"), QStringLiteral("31/12/2026 00:00")},
        {QStringLiteral("CFOP"), QStringLiteral("2101")},
        {QStringLiteral("CST"), QStringLiteral("020")},
        {QStringLiteral("Alíquota"), QStringLiteral("12,00")},
        {QStringLiteral("Redução"), QStringLiteral("33,33")},
        {QStringLiteral("ST Interna"), QStringLiteral("18,00")},
        {QStringLiteral("ST MVA"), QStringLiteral("140,50")},
        {QStringLiteral("ST Redução"), QStringLiteral("10,00")},
        {QStringLiteral("Alíquota Diferimento"), QStringLiteral("12,50")},
        {QStringLiteral("Usuário Criação"), QStringLiteral("FISCAL")},
        {QStringLiteral("Data Criação"), QStringLiteral("15/01/2026 17:45")},
        {QStringLiteral("Usuário Alteração"), QString()},
        {QStringLiteral("Data Alteração"), QString()},
        {QStringLiteral("Alíquota Origem"), QStringLiteral("12,00")},
        {QStringLiteral("Alíq. ICMS Interno"), QStringLiteral("18,00")},
        {QStringLiteral("Alíquota Diferencial"), QStringLiteral("6,00")},
        {QStringLiteral("Forma Cálculo"), QStringLiteral("Base Dupla (Por Dentro)")},
    };
    EXPECT_EQ(t.icms, icms);
    // The supplier row holds the entity id, 100, while the CNPJ and name come from the supplier
    // found for it. Columns the insert left out, such as the final date, appear as rows with empty
    // text.
    const Grade ipi = {
        {QStringLiteral("Código Regra"), QStringLiteral("21")},
        {QStringLiteral("Código Categoria"), QStringLiteral("1")},
        {QStringLiteral("Categoria"), QStringLiteral("Compra")},
        {QStringLiteral("Fornecedor"), QStringLiteral("100")},
        {QStringLiteral("CNPJ"), QStringLiteral("11.222.333/0001-81")},
        {QStringLiteral("Razão Social"), QStringLiteral("Fornecedor Sul")},
        {QStringLiteral("NCM"), QStringLiteral("02013000")},
        {QStringLiteral("Data Inicial"), QStringLiteral("02/03/2026 00:00")},
        {QStringLiteral("Data Final"), QString()},
        {QStringLiteral("CST"), QStringLiteral("00")},
        {QStringLiteral("Alíquota"), QStringLiteral("5,00")},
        {QStringLiteral("Usuário Criação"), QStringLiteral("FISCAL")},
        {QStringLiteral("Data Criação"), QString()},
        {QStringLiteral("Usuário Alteração"), QString()},
        {QStringLiteral("Data Alteração"), QString()},
    };
    EXPECT_EQ(t.ipi, ipi);
    // A stored zero and a missing value must look different: the presumed credit of 0 shows as
    // "0,00", while the null dates and supplier show as empty text.
    const Grade pis = {
        {QStringLiteral("Código Regra"), QStringLiteral("31")},
        {QStringLiteral("Código Categoria"), QStringLiteral("1")},
        {QStringLiteral("Categoria"), QStringLiteral("Compra")},
        {QStringLiteral("Fornecedor"), QString()},
        {QStringLiteral("CNPJ"), QString()},
        {QStringLiteral("Razão Social"), QString()},
        {QStringLiteral("Enquadramento"), QStringLiteral("Pessoa Jurídica")},
        {QStringLiteral("NCM"), QString()},
        {QStringLiteral("Data Inicial"), QString()},
        {QStringLiteral("Data Final"), QString()},
        {QStringLiteral("Base de Crédito"), QStringLiteral("01")},
        {QStringLiteral("Tipo de Crédito"), QStringLiteral("101")},
        {QStringLiteral("CST"), QStringLiteral("50")},
        {QStringLiteral("Alíquota PIS"), QStringLiteral("1,65")},
        {QStringLiteral("Alíquota COFINS"), QStringLiteral("7,60")},
        {QStringLiteral("Crédito Presumido"), QStringLiteral("0,00")},
        {QStringLiteral("Usuário Criação"), QString()},
        {QStringLiteral("Data Criação"), QString()},
        {QStringLiteral("Usuário Alteração"), QString()},
        {QStringLiteral("Data Alteração"), QString()},
    };
    EXPECT_EQ(t.pis, pis);
    // The rates carry the two-decimal format of the after-open handlers.
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_RegrasImposto->Q_ICMS->FieldByName(QStringLiteral("ALIQUOTA_DIFERIMENTO"))->DisplayFormat, QStringLiteral("#,0.00"));
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Item_RegrasImposto->Q_PISCOFINS->FieldByName(QStringLiteral("CREDITO_PRESUMIDO"))->DisplayFormat, QStringLiteral("#,0.00"));
}

TEST_F(RegrasImpostoView, AnAbsentRuleEmptiesOnlyItsGridAndEveryShowReadsTheRulesAgain)
{
    struct Caso {
        double icms, ipi, pis;
        bool icmsVazio, ipiVazio, pisVazio;
        // Null means the text is not checked, as for a grid expected to be empty.
        const char *forma, *enquadramentoPis;
    };
    // The first three cases drop one rule at a time with id 0, so the other two grids must still
    // fill. In the fourth, rules 13 and 22 do exist but point to category 99, whereas 32 belongs
    // to category 1 and still shows.
    const Caso casos[] = {
        {0, 21, 31, true, false, false, nullptr, "Pessoa Jurídica"},
        {11, 0, 31, false, true, false, "Base Dupla (Por Dentro)", "Pessoa Jurídica"},
        {11, 21, 0, false, false, true, "Base Dupla (Por Dentro)", nullptr},
        // The rules of a category that is gone are not shown.
        {13, 22, 32, true, true, false, nullptr, "Consumidor Final"},
        // Another item's rules, the same window: nothing kept from the last show.
        {12, 21, 32, false, false, false, "Base Única (Por Fora)", "Consumidor Final"},
    };
    for (const Caso &c : casos) {
        // Labels a failure with the ids of its case, for example "11/21/0".
        SCOPED_TRACE(QStringLiteral("%1/%2/%3").arg(c.icms).arg(c.ipi).arg(c.pis).toStdString());
        const Tela t = mostra(c.icms, c.ipi, c.pis);
        EXPECT_EQ(vazia(t.icms), c.icmsVazio);
        EXPECT_EQ(vazia(t.ipi), c.ipiVazio);
        EXPECT_EQ(vazia(t.pis), c.pisVazio);
        if (c.forma) {
            // at() throws when the caption is missing, where operator[] would quietly add an empty
            // entry.
            EXPECT_EQ(t.icms.at(QStringLiteral("Forma Cálculo")), QString::fromUtf8(c.forma));
        }
        if (c.enquadramentoPis) {
            EXPECT_EQ(t.pis.at(QStringLiteral("Enquadramento")), QString::fromUtf8(c.enquadramentoPis));
        }
        if (!c.ipiVazio) {
            EXPECT_EQ(t.ipi.at(QStringLiteral("Código Regra")), QString::number(c.ipi));
        }
    }
    // A rule changed between two shows of the same ids shows as it is now.
    host(QStringLiteral("UPDATE NOVRA_FIS.PARAMETRO_IMP_ENT_ICMS SET ALIQUOTA = 7, UF_ORIGEM = 'PR' WHERE ID_PARAMETRO_IMP_ENT_ICMS = 12"));
    // Same window and same ICMS id as in the last case of the loop, so rows cached by id would
    // still give 18,00 and SP.
    const Tela t = mostra(12, 21, 32);
    EXPECT_EQ(t.icms.at(QStringLiteral("Alíquota")), QStringLiteral("7,00"));
    EXPECT_EQ(t.icms.at(QStringLiteral("UF Origem")), QStringLiteral("PR"));
    // Rule 12 was stored without a nature; a null code must give empty text, not the name of some
    // default.
    EXPECT_EQ(t.icms.at(QStringLiteral("Natureza")), QString());
    // The supplier of entity 101 shows with its own data.
    EXPECT_EQ(t.pis.at(QStringLiteral("Razão Social")), QStringLiteral("Inativo Ltda"));
}

TEST_F(RegrasImpostoView, LeavesWithSairOrEscAndTheGroupsShareTheWidth)
{
    // Esc leaves as "&Sair" does, with the cancel result.
    mostra(11, 21, 31, [](TF_Nota_Entrada_Detalhe_Item_RegrasImposto *v) {
        // Runs while the window is open. Because this script never clicks the button, the mrCancel
        // and the hidden window that mostra checks afterwards can only come from the Esc handler.
        EXPECT_EQ(v->B_Sair->text(), QStringLiteral("&Sair"));
        EXPECT_EQ(v->B_Sair->toolTip(), QStringLiteral("Fechar a janela"));
        int tecla = VK_ESCAPE;
        v->FormKeyDown(tecla, Qt::NoModifier);
    });
    // Each group takes trunc((width - 100) / 3).
    auto *v = F_Nota_Entrada_Detalhe_Item_RegrasImposto;
    EXPECT_EQ(v->gbICMS->title(), QStringLiteral(" ICMS "));
    EXPECT_EQ(v->gbIPI->title(), QStringLiteral(" IPI "));
    EXPECT_EQ(v->gbPISCOFINS->title(), QStringLiteral(" PIS/COFINS "));
    // 1000 divides evenly, 900 / 3 = 300. 1101 and 1280 leave remainders, 1001 / 3 = 333 and 1180
    // / 3 = 393, which tells truncation from rounding up. 700 gives the narrowest groups, 200.
    for (const int largura : {1000, 1101, 1280, 700}) {
        v->resize(largura, 600);
        // Called directly because the window is hidden by now, and Qt holds back resize events for
        // a widget that is not shown.
        v->FormResize();
        EXPECT_EQ(v->gbICMS->width(), (largura - 100) / 3) << largura;
        EXPECT_EQ(v->gbIPI->width(), (largura - 100) / 3) << largura;
        // The last one fills the rest, side by side with the others.
        EXPECT_EQ(v->gbIPI->geometry().left(), v->gbICMS->geometry().right() + 5) << largura;
        // QRect::right() is the last pixel inside the rectangle, so right() + 5 means a gap of
        // four pixels between neighbours.
        EXPECT_EQ(v->gbPISCOFINS->geometry().left(), v->gbIPI->geometry().right() + 5) << largura;
        // The third group has no exact width here, only limits: at least as wide as the other two,
        // and its right edge not beyond the window's width.
        EXPECT_GE(v->gbPISCOFINS->width(), (largura - 100) / 3) << largura;
        EXPECT_LE(v->gbPISCOFINS->geometry().right(), largura) << largura;
    }
}

}  // namespace
