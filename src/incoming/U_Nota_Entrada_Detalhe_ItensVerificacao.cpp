// The checks and derivations before an item row of the detail is posted, and the item's
// cost-distribution check. While an unattended multi-CT-e import runs, the checks that would ask
// the clerk raise instead. The asset work of a post and its storing share one unit of work: a
// later refusal leaves no asset row behind.
#include "db/DatabaseError.h"
#include "framework/UnidadeTrabalho.h"
#include "incoming/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "incoming/VerificacoesImpostoItem.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "vcl/Dialogs.h"

#include <QLocale>
#include <cmath>

namespace {

// Shared by two paths of an unattended import: the exception that recusa throws and the log entry
// that BeforePostItemEntrada writes for a lot difference. In both cases the text of the failed
// check itself is not passed on.
const QString kInconsistencias = QStringLiteral("Multi CTe importado com inconsistências.");

// A null pointer counts as empty, so the result of a FindField may be passed directly. Text made
// of blanks is empty too, but a 0 is a filled value here.
bool vazio(const TField *f) { return !f || f->IsNull() || f->AsString().trimmed().isEmpty(); }
// For amounts and rates where 0 is as good as missing. The order of the test matters: AsFloat is
// reached only once the pointer is known to be set and the field to hold something.
bool zeroOuVazio(const TField *f) { return vazio(f) || f->AsFloat() == 0; }

// Accepts null, which callers pass whenever the editor form is not open. A control on a page that
// is not showing is skipped, so a caller that wants the focus there must activate the page first.
void foca(QWidget *w)
{
    if (w && w->isVisible() && w->isEnabled())
        w->setFocus();
}

// A refusal: the box and the focus, or the import's exception while unattended (U).
[[noreturn]] void recusa(bool desassistido, const QString &texto, const QString &titulo, int icone, QWidget *foco = nullptr)
{
    // Thrown ahead of the box, so that an unattended run does not stop at a dialog waiting for an
    // answer.
    if (desassistido)
        throw Exception(kInconsistencias);
    MessageBox(texto, titulo, MB_OK | icone);
    foca(foco);
    // The [[noreturn]] promise rests on Abort raising. The checks below rely on it as well: after
    // a refusal they have no return of their own, and later steps assume the condition holds.
    Abort();
}

// Refused whatever the mode (the checks the Parts do not mark as unattended ones).
[[noreturn]] void recusaSempre(const QString &texto, const QString &titulo, int icone, QWidget *foco = nullptr)
{
    // Passing false selects the box, focus and Abort branch even while the import runs.
    recusa(false, texto, titulo, icone, foco);
}

// Gives Brazilian notation, for example 1234.5 becomes "1.234,50". Verifica_RateioItem compares
// amounts through these texts, so both sides of that comparison must be built here.
QString texto2(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

}  // namespace

// Runs in two stages. Checks that need no writing come first; then the unit of work is opened, the
// asset work is done, and the remaining checks and derivations write into the row. A normal end
// leaves the unit open in m_unidadeItem for the post that follows, while an exception drops it and
// stops the post.
void TF_Nota_Entrada_Detalhe_Novo::Q_Item_EntradaBeforePost(TDataSet *ds)
{
    // Drops whatever an earlier attempt left. It stands before the early returns, so a row that
    // skips the checks does not inherit the unit of another one.
    m_unidadeItem.reset();
    // In either of these states the row goes through with no check, no derivation and no unit of
    // work.
    if (mudancaDeMarca() || vSelecao)
        return;
    auto f = [ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    // The conversion, the warehouse check and the bulletin query are all keyed by the material. A
    // row without one is not refused here; the handler just ends.
    if (vazio(f("CODIGO_MATERIAL")))
        return;
    try {
        // Null when the editor form is not open. The steps that belong to the editor are then
        // skipped, and the checks that hand over its controls pass null instead.
        TF_Nota_Entrada_Detalhe_Item_Novo *ed = F_Nota_Entrada_Detalhe_Item_Novo;
        TDataSet *n = MainTable;
        const bool u = ImportacaoMultiCTeEmAndamento;
        // The columns are read by position through daCategoria: 0 complement, 1 ICMS transfer, 2
        // import, 3 cost object per item. Inserting or moving a column here shifts the meaning of
        // each call below.
        auto cat = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(C.NOTA_COMPLEMENTO, 0), NVL(C.NOTA_TRANSFERENCIA_ICMS, 0), NVL(C.IMPORTACAO, 0),\n"
                                               "       NVL(C.OBJETO_CUSTO_ITEM_NOTA_ENTRADA, 0)\n"
                                               "  FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"));
        cat->ParamByName(QStringLiteral("CATEGORIA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
        cat->Open();
        // A category that is not found reads as 0 in each flag, the same as one with the flags
        // off, so the stock quantity check then applies in full.
        auto daCategoria = [&cat](int i) { return cat->IsEmpty() ? 0 : cat->Fields(i)->AsInteger(); };

        // Stock quantity.
        if (f("QUANTIDADE_UND")->AsFloat() <= 0 && (Estoque != 0 || obriga_ordem_compra != 0 || contrato_despesa != 0) && daCategoria(0) == 0
            && daCategoria(1) == 0)
            recusa(u,
                   QStringLiteral("Quantidade de estoque deve ser maior que ZERO!") + QLatin1Char('\n')
                       + QStringLiteral("Verifique a quantidade de compra ou o fator de conversão(Cadastro do Material) da unidade de medida informada!"),
                   QStringLiteral("Erro"), MB_ICONERROR, ed ? ed->DBEdit13 : nullptr);

        // The fiscal checks of a Brazilian company.
        if (TField *pais = n->FindField(QStringLiteral("CODIGO_PAIS")); pais && pais->AsInteger() == 55) {
            // The CFOP check is left out while the import runs; the tax checks after it run in
            // both modes.
            if (!u && !ValidaCFOPEntrada(f("CODIGO_NATUREZA_OPERACAO")->AsFloat()))
                Abort();
            // Both ends of the range are accepted: 0 and 100 pass, while 100.01 and -0.01 are
            // refused.
            const double diferido = f("ICMS_DIFERIDO")->AsFloat();
            if (diferido > 100)
                recusa(u, QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser maior 100%. Por favor verifique!"), QStringLiteral("Atenção"),
                       MB_ICONERROR);
            if (diferido < 0)
                recusa(u, QStringLiteral("Atenção! O Porcentagem de ICMS Diferido não pode ser Menor que 0(zero)%. Por favor verifique!"),
                       QStringLiteral("Atenção"), MB_ICONWARNING);
            const double natureza = f("CODIGO_NATUREZA_OPERACAO")->AsFloat();
            // The chain stops at the first validator that returns false, so the order decides
            // which problem is met first and the later ones are not called. Unlike recusa, this
            // path ends in Abort in both modes.
            if (!ValidaBaseCreditoPISCOFINS(ed ? ed->dbBaseCredito : nullptr, natureza, f("CODIGO_BASE_CREDITO")->AsFloat())
                || !ValidaTipoCreditoPISCOFINS(ed ? ed->dbTipoCredito : nullptr, natureza, f("CODIGO_TIPO_CREDITO")->AsFloat())
                || !ValidaSituacaoTributariaICMS(f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), true, ed ? ed->edAliquotaICMS : nullptr, NFE_transferenciaICMS,
                                                 ed ? ed->edValorICMS : nullptr, nullptr,
                                                 n->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->AsString(), 0)
                || !ValidaSituacaoTributariaIPI(f("SITUACAO_TRIBUTARIA_IPI")->AsString(), true, ed ? ed->edAliquotaIPI : nullptr,
                                                ed ? ed->edValorIPI : nullptr, nullptr)
                || !ValidaSituacaoTributariaPISCOFINS(f("SITUACAO_TRIBUTARIA_PIS")->AsString(), true, ed ? ed->edAliquotaPIS : nullptr,
                                                      ed ? ed->edValorPIS : nullptr, ed ? ed->edAliquotaCOFINS : nullptr,
                                                      ed ? ed->edValorCOFINS : nullptr, nullptr, nullptr)
                || !ValidaSituacaoPISCOFINSPessoaFisica(f("SITUACAO_TRIBUTARIA_PIS")->AsString(), n->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsFloat()))
                Abort();
        }

        // Stands before the unit of work is opened, so a refusal at this point has no asset work
        // to take back.
        if (ed && !ed->validaSomaParcelaCIAPBem())
            Abort();

        // The item's assets, in the post's unit: a later refusal takes them back.
        m_unidadeItem = std::make_unique<UnidadeTrabalho>(Q_Item_Entrada->database(), QStringLiteral("NOVRA_ITEM_ENTRADA"));
        if (ed) {
            // The state of the row selects the call, and the two exclude each other: an edited row
            // goes to atualizaDadosBemPatrimonio, an inserted one to GerarBem. Both must run after
            // the unit above is opened, or a later refusal could not undo them.
            if (ds->State() == TDataSetState::dsEdit)
                ed->atualizaDadosBemPatrimonio();
            else if (ds->State() == TDataSetState::dsInsert)
                ed->GerarBem();
        }

        if (f("UF_DESEMBARACO")->AsString().trimmed() == QLatin1String("EX")) {
            // The page has to be active before recusa is called, because foca passes over a
            // control that is not visible. An unattended run throws instead, so its pages are left
            // alone.
            if (ed && !u)
                ed->PageControl1->SetActivePage(ed->TS_Importacao);
            recusa(u, QStringLiteral("UF do desembaraço deve ser diferente de EX!"), QStringLiteral("Aviso"), MB_ICONWARNING, ed ? ed->DBEdit66 : nullptr);
        }

        if (ed) {
            // Both calls come before the test of VALOR_UNITARIO further down, which therefore
            // reads the field as they leave it.
            ed->Valor_Unitario();
            ed->verificaSituacaoItem(false, false);
        }

        // Either the category or the item itself can ask for the distribution check; otherwise its
        // query and boxes are skipped. The method returns false for a service order quantity that
        // does not match, while a difference in value is only announced and lets the post go on.
        if ((daCategoria(3) == 1 || f("APLICACAO_DIRETA")->AsInteger() == 1) && !Verifica_RateioItem())
            Abort();

        // The aggregate asset by its code.
        if (vazio(f("CODIGO_AGREGADO"))) {
            // The description and the id follow the code: once the code is emptied, neither may
            // keep pointing at the asset chosen before.
            f("DESC_AGREGADO")->SetAsString(QString());
            f("ID_AGREGADO")->Clear();
        } else if (ed) {
            TQuery *bem = ed->Q_Bem;
            // Closed before the parameter is set, so that Open runs the query again for the code
            // now in the row rather than staying on the earlier result.
            bem->Close();
            bem->ParamByName(QStringLiteral("CODIGO_BEM"))->SetValue(f("CODIGO_AGREGADO")->AsFloat());
            bem->Open();
            if (!bem->IsEmpty()) {
                f("DESC_AGREGADO")->SetValue(bem->FieldByName(QStringLiteral("DESCRICAO"))->Value());
                f("ID_AGREGADO")->SetValue(bem->FieldByName(QStringLiteral("ID_BEM"))->Value());
            }
        }

        // The required import fields are demanded for import categories alone, and a gap is
        // refused with a box in both modes, since that method uses recusaSempre.
        if (daCategoria(2) == 1)
            validaDadosImportacao();

        if (f("VALOR_UNITARIO")->AsFloat() < 0)
            recusa(u,
                   QStringLiteral("O Custo Médio Unitário não pode ficar negativo!  Por favor, verifique se o o valor de desconto do item não está maior que o "
                                  "Total de Produtos/Serviços!"),
                   QStringLiteral("Aviso"), MB_ICONWARNING);

        // Must come before the DIEF step: this call can set VALOR_ICMS_ST to 0, and that field is
        // part of the sum handed to BuscaOperacaoSTDief.
        BeforePostItemEntrada();

        // Weight loss of the bulletin's return reason for this material.
        quebraPeso = 0;
        if (solicita_boletim_ocorrencia == 1) {
            // An aggregate without grouping yields one row even when nothing matches, so COUNT
            // tells whether the material is in the bulletin. The left join keeps a bulletin that
            // has no return reason, which then reads as 0. With several lines, MAX makes one
            // weight-loss line enough.
            auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(MAX(MD.QUEBRA_PESO), 0), COUNT(*)\n"
                                                 "  FROM NOVRA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI\n"
                                                 "  JOIN NOVRA_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA\n"
                                                 "  JOIN NOVRA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO\n"
                                                 "  LEFT JOIN NOVRA_VEN.MOTIVO_DEVOLUCAO_VENDA MD ON MD.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA\n"
                                                 " WHERE B.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND P.CODIGO_MATERIAL = :MATERIAL"));
            q->ParamByName(QStringLiteral("NOTA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
            q->ParamByName(QStringLiteral("MATERIAL"))->SetValue(f("CODIGO_MATERIAL")->Value());
            q->Open();
            if (q->Fields(1)->AsInteger() == 0)
                recusa(u, QStringLiteral("O Material deverá pertencer ao Boletim de Ocorrência selecionado! "), QStringLiteral("Erro"), MB_ICONERROR);
            // Any value other than 0 lifts the boxes or pieces requirement further down. It is a
            // member, hence the reset to 0 before this block: the value of the previous item must
            // not carry over.
            quebraPeso = q->Fields(0)->AsInteger();
        }

        // CIAP values.
        if (f("GERAR_CIAP_BEM")->AsInteger() != 1) {
            // Without CIAP the original value is forced to 0, whatever was typed before the option
            // was switched off.
            f("VALOR_ORIGINAL_CIAP_BEM")->SetValue(0);
        } else if (ed && ed->controle_patrimonial == 1) {
            const QString op = ed->vOperacaoControlePatrimonial;
            if (op == QLatin1String("A") || op == QLatin1String("R")) {
                // For A and R the original value is a copy of the base, so a value typed by hand
                // is overwritten at each post.
                f("VALOR_ORIGINAL_CIAP_BEM")->SetValue(f("VALOR_BASE_CIAP_BEM")->Value());
            } else if (op == QLatin1String("T")) {
                if (f("VALOR_ORIGINAL_CIAP_BEM")->AsFloat() == 0)
                    recusa(u, QStringLiteral("Por Favor Informe o Valor Original do CIAP!"), QStringLiteral("Erro"), MB_ICONERROR);
                // With fewer than 48 instalments the original must exceed the base. For example,
                // with 36 instalments and a base of 1000, an original of 1000 is refused and 1500
                // passes; with 48 instalments the two are not compared.
                if (f("NUMERO_PARCELA_CIAP_BEM")->AsInteger() < 48 && f("VALOR_BASE_CIAP_BEM")->AsFloat() >= f("VALOR_ORIGINAL_CIAP_BEM")->AsFloat()) {
                    // Written before the refusal, so the row keeps the 0 and the next attempt
                    // stops at the missing-value check above until a new amount is entered.
                    f("VALOR_ORIGINAL_CIAP_BEM")->SetValue(0);
                    recusa(u,
                           QStringLiteral("O Valor Original do CIAP tem que ser maior que o Valor Base do Ciap, pois a Quantidade de Parcelas é menor que 48. "
                                          "Por Favor Verifique!"),
                           QStringLiteral("Erro"), MB_ICONERROR);
                }
            }
        }

        // The supplier's ICMS printed in the books' observation.
        if (f("IMPRIME_OBS_LIVROS")->AsInteger() == 1) {
            // Tested with vazio and not with zeroOuVazio: a rate or an amount of 0 is a valid
            // answer, while a field left blank is not. The first blank one ends the loop.
            for (const char *c : {"IMPRIME_OBS_CST_ICMS_NOTA", "IMPRIME_OBS_ALIQUOTA_ICMS", "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPRIME_OBS_BASE_CALCULO_ICMS",
                                  "IMPRIME_OBS_VALOR_ICMS"})
                if (vazio(f(c)))
                    recusaSempre(QStringLiteral("Após marcar a opção \"Imprime na OBS. dos Livros\" é obrigatório preencher os campos referente ao ICMS da nota "
                                                "do fornecedor!"),
                                 QStringLiteral("Erro"), MB_ICONERROR);
        }

        // Boxes or pieces.
        if (quebraPeso == 0 && utilizaQuantidadeCaixa == 1) {
            // The requirement holds by default. With vInformarQtdeAuxMovEstoque at 1 it depends on
            // Q_ItemPedidoBO returning at least one row for this note.
            bool exige = true;
            if (vInformarQtdeAuxMovEstoque == 1) {
                Q_ItemPedidoBO->Close();
                Q_ItemPedidoBO->ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
                Q_ItemPedidoBO->Open();
                exige = !Q_ItemPedidoBO->IsEmpty();
            }
            // Written as a negated comparison so that zero and negative quantities are both
            // refused.
            if (exige && !(f("QUANTIDADE_CAIXA")->AsFloat() > 0))
                recusaSempre(solicita_boletim_ocorrencia == 1
                                 ? QStringLiteral("Não é permitido informar \"Quantidade Caixas / Peças\" igual a zero se o Motivo da Devolução informado neste "
                                                  "Item do B.O. não estiver configurado como Quebra de Peso! ")
                                 : QStringLiteral("A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!"),
                             QStringLiteral("Erro"), MB_ICONERROR);
        }

        // The warehouse of the workspace's company.
        const double empresa = F_Nota_Entrada_Novo ? EmpresaAtual().toDouble() : n->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        // The company of the note comes first; the one of the workspace is used when
        // CODIGO_EMPRESA is still null. The item's warehouse is checked against that company and
        // the item's material.
        const QString almoxarifado =
            ValidaAlmoxarifado(f("CODIGO_MATERIAL")->AsFloat(), n->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->IsNull() ? empresa
                                                                                                                          : n->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(),
                               f("CODIGO_ALMOXARIFADO")->AsFloat());
        // An empty name is the signal of failure. ValidaAlmoxarifado has already shown the reason,
        // so the post is stopped without a second box.
        if (almoxarifado.isEmpty())
            Abort();
        // The name is stored when the dataset has a column for it; FindField allows for one that
        // does not.
        if (TField *nome = ds->FindField(QStringLiteral("NOME_ALMOXARIFADO")))
            nome->SetAsString(almoxarifado);

        // The import's intermediary.
        const int intermediador = f("IMPORT_TIPO_INTERMEDIADOR")->AsInteger();
        // Types 2 and 3 need the intermediary's entity; with other values, a blank type included,
        // it may stay empty.
        if ((intermediador == 2 || intermediador == 3) && vazio(f("IMPORT_ID_ENTIDADE_INTER")))
            recusaSempre(QStringLiteral("Campo Intermediador não informado.(Aba Importação / Intermediador) ") + QLatin1Char('\n')
                             + QStringLiteral("Por favor, verifique!"),
                         QStringLiteral("Aviso"), MB_ICONWARNING, ed ? ed->edIntermediador : nullptr);

        // Return by remittance note.
        if (vRealizaApontamentoRetornoNotaRemessa == 1) {
            if (zeroOuVazio(f("SEQUENCIAL_NOTA_SAIDA")))
                recusaSempre(QStringLiteral("Operação não permitida! A Categoria Nota Entrada está configurada para Realizar apontamento de Retorno por Nota de "
                                            "Remessa, portanto, torna-se obrigatório o preenchimento da Nota Remessa!"),
                             QStringLiteral("Erro"), MB_ICONERROR);
        } else {
            // The remittance note is kept only under a category that records the return; elsewhere
            // a leftover number is removed from the row.
            f("SEQUENCIAL_NOTA_SAIDA")->Clear();
        }

        // The DIEF operation follows a changed nature unless it was changed by hand.
        {
            TField *nat = f("CODIGO_NATUREZA_OPERACAO"), *dief = f("OPERACAO_ST_DIEF");
            // Null is taken as 0, so going from null to 0 is no change. Example: the nature goes
            // from 1102 to 2102 and the operation stays at 5, so the operation is looked up again.
            // Had the operation been moved from 5 to 7 in the same edit, the 7 would stay.
            auto num = [](const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); };
            if (num(nat->Value()) != num(nat->OldValue()) && num(dief->Value()) == num(dief->OldValue()))
                dief->SetValue(BuscaOperacaoSTDief(QStringLiteral("'DE','FE'"), nat->AsFloat(),
                                                   f("VALOR_ICMS_ST")->AsFloat() + f("VALOR_ICMS_ST_RETIDO")->AsFloat()));
        }

        // The ICMS situation and its reduction.
        if (!vazio(f("CODIGO_SITUACAO_TRIBUTARIA"))) {
            // One query answers two questions: no row means the situation code does not exist, and
            // a reduction type above 0 means that REDUCAO_ICMS must be filled with something other
            // than 0. A blank code skips both.
            auto st = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(S.CODIGO_TIPO_REDUCAO, 0) FROM NOVRA_FIS.Situacao_Tributaria S\n"
                                                  " WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CST"));
            st->ParamByName(QStringLiteral("CST"))->SetValue(f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
            st->Open();
            if (st->IsEmpty())
                recusa(u, QStringLiteral("Código Situação Tributária ICMS inválido!"), QStringLiteral("Erro"), MB_ICONERROR);
            if (st->Fields(0)->AsInteger() > 0 && f("REDUCAO_ICMS")->AsFloat() == 0)
                recusa(u,
                       QStringLiteral("Atenção! Para CST de ICMS que utilize Redução da Base de Cálculo, é necessário informar a Aliquota de Redução."),
                       QStringLiteral("Erro"), MB_ICONERROR);
        }

        // The double DIFAL base needs the internal rate.
        const QVariant forma = BuscaValor(QStringLiteral("NOVRA_MAT.NOTA_ENTRADA"), QStringLiteral("FORMA_CALCULO_DIFAL"), QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"),
                                          QString(), n->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
        // Example: under form D, a differential of 6 with the internal rate blank or 0 is refused,
        // and with an internal rate of 18 it passes. A differential of 0 needs no internal rate.
        if (forma.toString() == QLatin1String("D") && f("DIFERENCIAL_ALIQUOTA")->AsFloat() > 0 && !(f("ALIQUOTA_ICMS_INTERNO")->AsFloat() > 0))
            recusa(u,
                   QStringLiteral("Atenção! Para Forma de Base Calculo Dupla é necessário Informar a Aliquota Interna referente ao Diferencial de Alíquota."),
                   QStringLiteral("Erro"), MB_ICONERROR);
    } catch (...) {
        // Catches every way out by exception: Abort, the import's exception and database errors
        // alike. Dropping the unit here takes the asset work back, and the rethrow is what keeps
        // the row from being posted.
        m_unidadeItem.reset();
        throw;
    }
}

// Completes the row in place: stock quantity, lot check, asset ids, ICMS-ST, then PIS and COFINS.
// It works on Q_Item_Entrada itself. Its refusals leave through the caller's catch, so they also
// undo the asset work done before this call.
void TF_Nota_Entrada_Detalhe_Novo::BeforePostItemEntrada()
{
    TDataSet *ds = Q_Item_Entrada;
    auto f = [ds](const char *c) { return ds->FieldByName(QString::fromLatin1(c)); };
    TF_Nota_Entrada_Detalhe_Item_Novo *ed = F_Nota_Entrada_Detalhe_Item_Novo;

    auto conv = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NOVRA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA(:MATERIAL, :QUANTIDADE, :UNIDADE)\n"
                                            "  FROM DUAL"));
    conv->ParamByName(QStringLiteral("MATERIAL"))->SetValue(f("CODIGO_MATERIAL")->Value());
    conv->ParamByName(QStringLiteral("QUANTIDADE"))->SetValue(f("QUANTIDADE_UND")->AsFloat());
    conv->ParamByName(QStringLiteral("UNIDADE"))->SetValue(f("UNIDADE_ENTRADA")->AsString());
    conv->Open();
    const double convertida = conv->IsEmpty() ? 0 : conv->Fields(0)->AsFloat();
    // The database conversion wins when it is positive: if 10 boxes convert to 250 units, 250 is
    // stored. A result of 0, a negative one or no row falls back on QUANTIDADE_CONVERSAO, taken as
    // a variant so that a null there stays null.
    f("QUANTIDADE")->SetValue(convertida > 0 ? QVariant(convertida) : f("QUANTIDADE_CONVERSAO")->Value());

    if (TField *lote = ds->FindField(QStringLiteral("UTILIZA_LOTE_VALIDADE"));
        lote && lote->AsString() == QLatin1String("S") && ds->State() == TDataSetState::dsEdit && !(ed && ed->ClickAdiciona)) {
        // Reached for a row in edit with lot control on; an inserted row is not compared, nor is
        // an edit while the editor's ClickAdiciona is set.
        const double total = TF_Nota_Entrada_Detalhe_Item_Novo::TotalLoteItem(f("SEQUENCIAL_ITEM_ENTRADA")->Value());
        // Compared as whole ten-thousandths, which keeps floating-point noise out of the test.
        // Example: 12.34561 and 12.34564 both give 123456 and agree, while 12.3456 and 12.3457
        // differ.
        if (qRound64(total * 10000) != qRound64(f("QUANTIDADE_UND")->AsFloat() * 10000)) {
            if (ImportacaoMultiCTeEmAndamento) {
                // Here the import writes a log entry and continues with the item, in contrast to
                // recusa, which would end it with an exception.
                GravaLogErroMultiCTE(kInconsistencias);
            } else {
                MessageBox(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
                Abort();
            }
        }
    }

    // The asset's brand and model by their codes (a model of the item's brand).
    if (!vazio(f("CODIGO_MARCA_BEM")))
        f("ID_MARCA_BEM")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.MARCA_BEM"), QStringLiteral("ID_MARCA_BEM"), QStringLiteral("CODIGO_MARCA_BEM"), QString(),
                                               f("CODIGO_MARCA_BEM")->AsFloat()));
    if (!vazio(f("CODIGO_MODELO_BEM"))) {
        // Depends on ID_MARCA_BEM having been set by the step above. A model code that exists only
        // under another brand finds no row, and the id is then set to null.
        auto modelo = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ M.ID_MODELO_BEM FROM NOVRA_FIS.MODELO_BEM M\n"
                                                  " WHERE M.CODIGO_MODELO_BEM = :MODELO AND M.ID_MARCA_BEM = :MARCA"));
        modelo->ParamByName(QStringLiteral("MODELO"))->SetAsFloat(f("CODIGO_MODELO_BEM")->AsFloat());
        modelo->ParamByName(QStringLiteral("MARCA"))->SetValue(f("ID_MARCA_BEM")->Value());
        modelo->Open();
        f("ID_MODELO_BEM")->SetValue(modelo->IsEmpty() ? QVariant() : modelo->Fields(0)->Value());
    }

    if (ed && ed->controle_patrimonial == 1) {
        // An item without an asset code may still take one; a coded one keeps it.
        const bool livre = vazio(f("CODIGO_BEM"));
        if (ed->DBEdtCodigoBem) {
            ed->DBEdtCodigoBem->setEnabled(livre);
            SetColor(ed->DBEdtCodigoBem, livre ? clr::clWindow : clr::clMenu);
        }
        if (ed->b_bem)
            ed->b_bem->setEnabled(livre);
        // The depreciation option is copied from the asset category at each post, so the category
        // decides and not an earlier value in the row.
        if (!vazio(f("ID_CATEGORIA_BEM")))
            f("CALCULAR_DEPRECIACAO")->SetValue(BuscaValor(QStringLiteral("NOVRA_FIS.CATEGORIA"), QStringLiteral("CALCULAR_DEPRECIACAO"),
                                                           QStringLiteral("ID_CATEGORIA"), QString(), f("ID_CATEGORIA_BEM")->AsFloat()));
        // A blank option reads as 0 and clears the base as well.
        if (f("GERAR_CIAP_BEM")->AsInteger() == 0)
            f("VALOR_BASE_CIAP_BEM")->SetValue(0);
    }

    // ICMS-ST by the item's situation, unless the category refunds ST.
    auto cat = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ C.RESSARCIMENTO_ST FROM NOVRA_MAT.CATEGORIA_NOTA_ENTRADA C WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :C"));
    cat->ParamByName(QStringLiteral("C"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    cat->Open();
    bool numerico = false;
    // The column is read as text. Null, blank or non-numeric content leaves numerico false and is
    // treated as no refund, so the ST rules below apply; a number other than 0 skips them
    // altogether.
    const double ressarcimento = cat->IsEmpty() ? 0 : cat->Fields(0)->AsString().trimmed().toDouble(&numerico);
    if (!numerico || ressarcimento == 0) {
        auto st = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(S.SUBSTITUICAO_TRIBUTARIA, 0) FROM novra_fis.situacao_tributaria S\n"
                                              " WHERE S.CODIGO_SITUACAO_TRIBUTARIA = :CST"));
        st->ParamByName(QStringLiteral("CST"))->SetValue(f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        st->Open();
        auto recusaST = [](const QString &texto) { recusaSempre(texto, QStringLiteral("Erro"), MB_ICONERROR); };
        // The two branches exclude each other. With substitution, the item's own ST base, rate and
        // value are required and the format, base and rates of the retained ST are emptied.
        // Without it, or with an unknown situation code, the own base and rates go to 0 and the
        // format decides what is required.
        if (!st->IsEmpty() && st->Fields(0)->AsInteger() == 1) {
            if (zeroOuVazio(f("BASE_CALCULO_ICMS_ST")))
                recusaST(QStringLiteral("Informe Base Calculo ICMS ST "));
            if (zeroOuVazio(f("ALIQUOTA_ICMS_ST")))
                recusaST(QStringLiteral("Informe Aliquota ICMS ST "));
            if (zeroOuVazio(f("VALOR_ICMS_ST")))
                recusaST(QStringLiteral("Informe Valor ICMS ST "));
            f("FORMATO_ICMS_ST_RETIDO")->Clear();
            for (const char *c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO"})
                f(c)->SetValue(0);
        } else {
            for (const char *c : {"BASE_CALCULO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_REDUCAO_ICMS_ST"})
                f(c)->SetValue(0);
            const int formato = f("FORMATO_ICMS_ST_RETIDO")->AsInteger();
            // Done before the tests that follow, so that format 2 does not carry an own ST value
            // and a null becomes 0.
            if (formato == 2 || f("VALOR_ICMS_ST")->IsNull())
                f("VALOR_ICMS_ST")->SetValue(0);
            // Example without substitution: a value of 80 and no format is refused. With format 1
            // the 80 stays and the retained value must be filled; with format 2 it has just been
            // set to 0, and the retained base, rate and value are all required.
            if (f("VALOR_ICMS_ST")->AsFloat() > 0 && formato != 1 && formato != 2)
                recusaST(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o valor de ICMS ST, é Obrigatório Informar o Formato!"));
            if (formato == 2 && (zeroOuVazio(f("BASE_CALCULO_ICMS_ST_RETIDO")) || zeroOuVazio(f("ALIQUOTA_ICMS_ST_RETIDO"))))
                recusaST(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e Formato ICMS/ST Apurado no Momento da Entrada no Estabecimento, é "
                                        "Obrigatório Informar Base de Calculo, Aliquota e Valor!"));
            if ((formato == 1 || formato == 2) && zeroOuVazio(f("VALOR_ICMS_ST_RETIDO")))
                recusaST(QStringLiteral("Quando ICMS ST Sem Aproveitamento de Crédito e for informado o Formato, é Obrigatório Informar o valor de ICMS ST!"));
        }
    }

    // The COFINS situation is a copy of the PIS one, so the PIS situation validated in the caller
    // serves for both. A different COFINS value in the row is overwritten.
    f("SITUACAO_TRIBUTARIA_COFINS")->SetValue(f("SITUACAO_TRIBUTARIA_PIS")->Value());
    f("ALIQUOTA_PIS")->SetValue(f("ALIQUOTA_PERCENTUAL_PIS")->Value());
    f("ALIQUOTA_COFINS")->SetValue(f("ALIQUOTA_PERCENTUAL_COFINS")->Value());
    // With ICMS shown separately in the electronic invoice the COFINS base keeps its own value;
    // otherwise it follows the PIS base.
    if (f("VALOR_ICMS_DESTACADO_NFE")->AsFloat() == 0)
        f("BASE_CALCULO_COFINS")->SetValue(f("BASE_CALCULO_PIS")->Value());
}

// Returns the warehouse name, or an empty text after telling the clerk why. The join with the
// stock table lets a single query confirm both that the warehouse belongs to the company and that
// the material is kept there, which is why the first message names both causes.
QString TF_Nota_Entrada_Detalhe_Novo::ValidaAlmoxarifado(double codigo_material, double codigo_empresa, double codigo_almoxarifado)
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG# 1707*/ A.Nome, A.Codigo_Almoxarifado, E.ativo\n"
                                         "  FROM NOVRA_MAT.v_Almoxarifado A\n"
                                         "  JOIN novra_mat.estoque E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
                                         " WHERE A.CODIGO_ALMOXARIFADO = :ALMOXARIFADO AND E.CODIGO_MATERIAL = :MATERIAL AND A.CODIGO_EMPRESA = :EMPRESA"));
    q->ParamByName(QStringLiteral("ALMOXARIFADO"))->SetAsFloat(codigo_almoxarifado);
    q->ParamByName(QStringLiteral("MATERIAL"))->SetAsFloat(codigo_material);
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(codigo_empresa);
    q->Open();
    // Fifteen digits keep long codes readable: 123456789 is printed whole, where the default of
    // six digits would turn it into 1.23457e+08.
    auto numero = [](double v) { return QString::number(v, 'g', 15); };
    if (q->IsEmpty()) {
        MessageBox(QStringLiteral("ATENÇÃO: O almoxarifado ") + numero(codigo_almoxarifado) + QStringLiteral(" não pertence a empresa ") + numero(codigo_empresa)
                       + QStringLiteral(", ou não pertence ao material ") + numero(codigo_material) + QStringLiteral("! Por favor, verifique! "),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return QString();
    }
    // A null in the active column counts as active; an explicit 0 is what blocks the warehouse for
    // this material.
    if (!q->Fields(2)->IsNull() && q->Fields(2)->AsInteger() == 0) {
        MessageBox(QStringLiteral("Operação não permitida! Almoxarifado ") + numero(codigo_almoxarifado) + QStringLiteral(" desativado para o Material ")
                       + numero(codigo_material) + QStringLiteral("! Verifique o cadastro de Materiais!"),
                   QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return QString();
    }
    return q->Fields(0)->AsString();
}

// Walks a table of required fields and refuses at the first gap, so the clerk is led through the
// missing fields one at a time, in table order.
void TF_Nota_Entrada_Detalhe_Novo::validaDadosImportacao()
{
    TDataSet *ds = Q_Item_Entrada;
    TF_Nota_Entrada_Detalhe_Item_Novo *ed = F_Nota_Entrada_Detalhe_Item_Novo;
    struct Exigido {
        const char *campo;
        // Whether 0 counts as missing. It is set for the import tax base alone: an IOF of 0 is
        // accepted and a blank one is refused, whereas a base of 0 is refused too.
        bool zeroFalta;
        const char *mensagem;
        const char *controle;  // the editor's control of the field, focused after the box
    };
    // The order of the rows is the order in which gaps are reported. The last text must equal the
    // object name of the control in the editor, because it is looked up by name at run time and
    // the compiler cannot notice a renamed control.
    static const Exigido exigidos[] = {
        {"TIPO_DI", false, "Para nota de importação é necessário informar o Tipo DI!", "cxDBRadioGroup2"},
        {"NUMERO_DI", false, "Para nota de importação é necessário informar o Número DI!", "DBEditNumeroDI"},
        {"DATA_REGISTRO_DI", false, "Para nota de importação é necessário informar a Data Registro DI!", "DBEditDataRegistroDI"},
        {"ID_ENTIDADE_EXPORTADOR", false, "Código do exportador incorreto ou não informado!", "DBEdtExportador"},
        {"UF_DESEMBARACO", false, "Para nota de importação é necessário informar a UF Desembaraço!", "DBEdit66"},
        {"LOCAL_DESEMBARACO", false, "Para nota de importação é necessário informar o Local Desembaraço!", "DBEditLocalDesembaraco"},
        {"DATA_DESEMBARACO", false, "Para nota de importação é necessário informar a Data Desembaraco!", "DBEditDataDesembaraco"},
        {"BASE_CALCULO_IMPORTACAO", true, "Para nota de importação é necessário informar a base de Cálculo do Imposto de Importação!",
         "DBEditBaseImportacao"},
        {"DESPESAS_ADUANEIRAS", false, "Para nota de importação é necessário informar o valor de despesas aduaneiras!", "DBEditDespesasAduaneiras"},
        {"IOF", false, "Para nota de importação é necessário informar o imposto sobre operações financeiras (IOF)!", "DBEditIOF"},
    };
    for (const Exigido &e : exigidos) {
        TField *campo = ds->FieldByName(QString::fromLatin1(e.campo));
        if (e.zeroFalta ? zeroOuVazio(campo) : vazio(campo)) {
            QWidget *controle = ed ? ed->findChild<QWidget *>(QString::fromLatin1(e.controle)) : nullptr;
            // The pages holding the control shown, outermost first, so that it can take the focus.
            QList<TTabSheet *> paginas;
            // Climbs from the control to the editor and puts each page found at the front. For a
            // control on page B inside page A the list becomes A, B, and activating them in that
            // order leaves the control visible.
            for (QWidget *w = controle; w && w != ed; w = w->parentWidget())
                if (auto *pagina = qobject_cast<TTabSheet *>(w))
                    paginas.prepend(pagina);
            for (TTabSheet *pagina : paginas)
                pagina->PageControl()->SetActivePage(pagina);
            // When the control is not found, or sits on no page, the import page is shown so that
            // the clerk at least lands near the field.
            if (ed && paginas.isEmpty())
                ed->PageControl1->SetActivePage(ed->TS_Importacao);
            // The accented messages are narrow literals and are decoded as UTF-8, so this source
            // has to be saved and compiled in that encoding. The field and control names are plain
            // ASCII, for which Latin-1 is enough.
            recusaSempre(QString::fromUtf8(e.mensagem), QStringLiteral("Aviso"), MB_ICONWARNING, controle);
        }
    }
}

// Compares the item's distribution lines with its value and then with its quantity. A difference
// in value gives a warning and still returns true; false is kept for the service order quantity,
// and the caller then stops the post.
bool TF_Nota_Entrada_Detalhe_Novo::Verifica_RateioItem()
{
    TDataSet *i = Q_Item_Entrada;
    TDataSet *n = MainTable;
    auto f = [i](const char *c) { return i->FieldByName(QString::fromLatin1(c)); };
    auto soma = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ NVL(SUM(O.VALOR), 0), NVL(SUM(O.QUANTIDADE_OS_MANUTENCAO), 0), COUNT(*)\n"
                                            "  FROM NOVRA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                                            " WHERE O.SEQUENCIAL_ITEM_ENTRADA = :ITEM"));
    // The item's own lines: another item of the same material and warehouse has its own.
    soma->ParamByName(QStringLiteral("ITEM"))->SetValue(f("SEQUENCIAL_ITEM_ENTRADA")->Value());
    soma->Open();
    // Read without testing for an empty result, since the aggregates yield one row in any case.
    // The count is needed beside the sum to tell an item without lines from one whose lines add up
    // to 0.
    const double distribuido = soma->Fields(0)->AsFloat();
    const double quantidadeOS = soma->Fields(1)->AsFloat();
    const bool temLinhas = soma->Fields(2)->AsInteger() > 0;
    const QString total = texto2(distribuido);
    auto aviso = [&total](const QString &valor) {
        MessageBox(QStringLiteral("O total do rateio custo ( ") + total + QStringLiteral(" ) não confere com o ") + QLatin1Char('\n')
                       + QStringLiteral("valor da nota ( ") + valor + QStringLiteral(" ) !"),
                   QStringLiteral("Aviso"), MB_OK | MB_ICONWARNING);
    };
    // An item without goods value should have no distribution: existing lines bring the warning
    // against 0,00, and none pass in silence. Neither case reaches the quantity check.
    if (f("VALOR_MERCADORIA")->AsFloat() == 0) {
        if (temLinhas)
            aviso(texto2(0));
        return true;
    }
    double v = f("VALOR_TOTAL")->AsFloat();
    // The item's share of the discount is taken off when the note has a discount above 0 and its
    // products plus services are above 0 as well.
    if (!(n->FieldByName(QStringLiteral("DESCONTOS"))->AsFloat() <= 0
          || n->FieldByName(QStringLiteral("TOTAL_PRODUTOS"))->AsFloat() + n->FieldByName(QStringLiteral("VALOR_SERVICO"))->AsFloat() <= 0))
        v -= f("DESCONTO_NOTA")->AsFloat();
    v += f("VALOR_FRETE")->AsFloat() + f("DESPESAS_ACESSORIAS")->AsFloat();
    // The retained ST joins the cost when there is no own ST value. Example: total 1000, discount
    // share 50, freight 30, other expenses 20 and retained ST 10 give 1010; with an own ST value
    // of 15 the retained 10 is left out and the result is 1000.
    if (f("VALOR_ICMS_ST")->AsFloat() <= 0)
        v += f("VALOR_ICMS_ST_RETIDO")->AsFloat();
    // As two-place texts: what differs beyond the cent agrees.
    const QString valor = f("VALOR_TOTAL")->AsFloat() == 0 ? QString() : texto2(v);
    // With a VALOR_TOTAL of 0 the text is empty and equals no formatted total, so the warning
    // appears with a blank amount. On a difference the method ends here and the quantities are not
    // compared.
    if (valor != total) {
        aviso(valor);
        return true;
    }
    const double quantidade = f("QUANTIDADE_CONVERSAO")->AsFloat();
    TField *exige = n->FindField(QStringLiteral("EXIGE_OS_MNT_APLICACAO_DIRETA"));
    // The small tolerance absorbs rounding in the summed quantities. The match is demanded when
    // the note's data has the EXIGE_OS_MNT_APLICACAO_DIRETA column, it holds 1, and the note's
    // situation is not F; in the other cases a difference is accepted.
    if (std::fabs(quantidade - quantidadeOS) < 1e-9 || !exige || exige->AsInteger() != 1
        || n->FieldByName(QStringLiteral("SITUACAO"))->AsString() == QLatin1String("F"))
        return true;
    MessageBox(QStringLiteral("A quantidade ( ") + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantidadeOS, 'g', 15)
                   + QStringLiteral(" ) da ordem de serviço na distribuição não confere com a ") + QLatin1Char('\n') + QStringLiteral("quantidade do item ( ")
                   + QLocale(QLocale::Portuguese, QLocale::Brazil).toString(quantidade, 'g', 15) + QStringLiteral(" ) ! Por Favor verifique!"),
               QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
    return false;
}

// Tells whether the current note has an item whose product is a composition. A flag of 1 is enough
// by itself; a null or 0 flag needs at least one composition row for the product; any other flag
// value does not qualify.
bool TF_Nota_Entrada_Detalhe_Novo::existemItensCompostos()
{
    auto q = NovaConsulta(QStringLiteral("SELECT /*PRG #1754*/ COUNT(*) FROM NOVRA_MAT.ITEM_ENTRADA I\n"
                                         "  JOIN NOVRA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = I.CODIGO_MATERIAL\n"
                                         " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :NOTA\n"
                                         "   AND (P.ROMANEIO_COMPOSICAO = 1\n"
                                         "        OR (NVL(P.ROMANEIO_COMPOSICAO, 0) = 0\n"
                                         "            AND EXISTS (SELECT 1 FROM NOVRA_VEN.COMPOSICAO C WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO)))"));
    q->ParamByName(QStringLiteral("NOTA"))->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value());
    q->Open();
    // The count is of joined rows, so a material tied to two products may count twice. That does
    // not matter here, as the answer depends only on there being at least one.
    return q->Fields(0)->AsInteger() > 0;
}
