// The invoiced-notes form's agronomic prescriptions: issuing them for the selected notes (by the
// agronomist chosen once per action) and printing the chosen ones, one page each.
#include "billing/U_Nota_Faturada_Dialogos.h"
#include "billing/U_nota_faturada.h"
#include "db/DatabaseError.h"
#include "framework/U_PesquisaGlobal.h"
#include "framework/UnidadeTrabalho.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "vcl/Dialogs.h"

#include <QItemSelection>
#include <QRegularExpression>
#include <algorithm>

namespace {

// One row per prescription emission under key 0 of NOVRA.CLAUSULA_IN. The quantity to buy is the
// sold quantity in units of the prescribed product; the area is what that quantity covers at the
// prescribed dose.
const QString kSqlReceituario = QStringLiteral(
    "SELECT /*PRG#4492*/ E.ID_EMISSAO_RECEITUARIO, E.NUMERO_RECEITA, E.NUMERO_ART, C.RAZAO_SOCIAL CLIENTE,\n"
    "       'Nota Fiscal Nr. ' || NS.NOTA_SAIDA NOTA, NS.NOTA_SAIDA,\n"
    "       CASE WHEN PRP.ID_PROPRIEDADE_RURAL IS NOT NULL THEN PRP.NOME || ' / ' || PRP.ENDERECO || ' - ' || PRP.CIDADE END PROPRIEDADE,\n"
    "       CU.DESCRICAO CULTURA, PG.NOME_COMUM DIAGNOSTICO, E.NOME_COMERCIAL,\n"
    "       ROUND(%1 / NULLIF(E.DOSE, 0), 6) AREA, NVL(UA.DESCRICAO, E.UNIDADE_AREA) DESCRICAO_UNIDADE_AREA,\n"
    "       TO_CHAR(E.DOSE, 'FM999999990.000') || ' ' || E.UNIDADE_DOSE || '/' || E.UNIDADE_AREA DOSAGEM,\n"
    "       E.NUMERO_APLICACOES, E.FORMULACAO, E.FORMA_APLICACAO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO,\n"
    "       %1 QUANTIDADE_ADQUIRIR, NVL(UP.DESCRICAO, PR.CODIGO_UNIDADE_MEDIDA) UNIDADE_ADQUIRIR,\n"
    "       E.CONCENTRACAO, E.EPOCA_APLICACAO, E.INTERVALO_SEGURANCA, E.MANEJO, E.RECOMENDACAO,\n"
    "       A.NOME NOME_AGRONOMO, A.ENDERECO ENDERECO_AGRONOMO, A.CPF CPF_AGRONOMO, A.CREA CREA_AGRONOMO, A.VISTO VISTO_AGRONOMO,\n"
    "       NS.DATA_EMISSAO\n"
    "  FROM NOVRA_AGR.EMISSAO_RECEITUARIO E\n"
    "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO PV ON PV.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = E.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN NOVRA_AGR.CULTURA CU ON CU.ID_CULTURA = E.ID_CULTURA\n"
    "  LEFT JOIN NOVRA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
    "  LEFT JOIN NOVRA_AGR.PRAGA PG ON PG.ID_PRAGA = E.ID_PRAGA\n"
    "  LEFT JOIN NOVRA_AGR.PROPRIEDADE_RURAL PRP ON PRP.ID_PROPRIEDADE_RURAL = E.ID_PROPRIEDADE_RURAL\n"
    "  LEFT JOIN NOVRA_AGR.AGRONOMO A ON A.ID_AGRONOMO = E.ID_AGRONOMO\n"
    "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA UA ON UA.CODIGO_UNIDADE_MEDIDA = E.UNIDADE_AREA\n"
    "  LEFT JOIN NOVRA_MAT.UNIDADE_MEDIDA UP ON UP.CODIGO_UNIDADE_MEDIDA = PR.CODIGO_UNIDADE_MEDIDA\n"
    " WHERE E.ID_EMISSAO_RECEITUARIO IN (SELECT NUMERO FROM NOVRA.CLAUSULA_IN WHERE CHAVE = 0)\n"
    " ORDER BY NS.NOTA_SAIDA, E.NUMERO_RECEITA")
                                          .arg(QStringLiteral("DECODE(PV.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / NULLIF(PV.QUANTIDADE_CAIXA, 0), "
                                                              "I.QUANTIDADE * PV.QUANTIDADE_CAIXA)"));

// The sold products of a note whose unit product the order sells without a crop.
const QString kSqlSemCultura = QStringLiteral(
    "SELECT DISTINCT PV.CODIGO_PRODUTO\n"
    "  FROM NOVRA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN NOVRA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN NOVRA_VEN.PRODUTO PV ON PV.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  JOIN NOVRA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = PV.CODIGO_MATERIAL AND PR.QUANTIDADE_CAIXA = 1\n"
    "       AND NVL(PR.CODIGO_UNIDADE_MEDIDA, ' ') = NVL(PV.CODIGO_UNIDADE_MEDIDA, ' ')\n"
    "  JOIN NOVRA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO AND IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida AND IP.ID_CULTURA IS NULL\n"
    " ORDER BY PV.CODIGO_PRODUTO");

// The agronomists that can sign: those with an open ART.
const QString kSqlAgronomos = QStringLiteral(
    "SELECT DISTINCT A.NOME \"Nome\", A.ID_AGRONOMO \"Código\", A.CPF \"CPF\"\n"
    "  FROM NOVRA_AGR.AGRONOMO A\n"
    "  JOIN NOVRA_AGR.AGRONOMO_ART T ON T.ID_AGRONOMO = A.ID_AGRONOMO\n"
    " WHERE NVL(T.ENCERRADO, 0) = 0 AND UPPER(A.NOME) LIKE :wordsearch\n"
    " ORDER BY 1");

// The lines of a memo without accents, each of 126 characters or more on two printed lines;
// at most `linhas` text lines, and never past the last line of its area on the form.
void imprimeTexto(TRDprint *P, int primeira, int ultima, int linhas, const QString &texto)
{
    if (texto.isEmpty())
        return;
    // "\r\n" stands first in the pattern so that a Windows line end counts as one break and not
    // two. Blank lines are kept and count towards `linhas`, which limits the text lines before
    // long ones are split.
    const QStringList partes = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).mid(0, linhas);
    int linha = primeira;
    const TFonteSet comp17(TFonte::comp17);
    for (const QString &parte : partes) {
        const QString t = TiraAcentos(parte);
        // The length is measured after the accents are gone. A line of 125 characters stays whole;
        // one of 130 becomes pieces of 125 and 5, and each piece uses up a printed line of the
        // area.
        for (const QString &pedaco : t.size() >= 126 ? QStringList{t.left(125), t.mid(125, 125)} : QStringList{t}) {
            if (linha > ultima)
                return;
            P->ImpF(linha++, 5, pedaco, comp17);
        }
    }
}

// Text that is not a number comes back as it stands, so an empty field prints as empty and not as
// 0. With the format "0", "00123" becomes "123".
QString numero(TField *f, const QString &formato)
{
    bool ok = false;
    const double v = f->AsString().trimmed().toDouble(&ok);
    return ok ? FormatFloat(formato, v) : f->AsString();
}

}  // namespace

// Walking the notes moves the grid's current row, which leaves only that row selected; the
// user's selection is given back.
void TF_Nota_Faturada::reselecionaNotas(const std::vector<TBookmark> &selecao)
{
    // Without columns there is no valid right-hand cell to close a row's range, so the selection
    // is left alone.
    QAbstractItemModel *m = DBGrid1->model();
    if (!m || m->columnCount() == 0)
        return;
    QItemSelection linhas;
    for (TBookmark b : selecao) {
        const int r = Q_Nota_Fiscal->bookmarkRow(b);
        // A bookmark whose row is no longer found gives a negative number and is skipped; the
        // remaining notes are still selected.
        if (r >= 0)
            linhas.select(m->index(r, 0), m->index(r, m->columnCount() - 1));
    }
    // The whole selection is replaced in one call. Selecting through the selection model does not
    // move the current row, so the position the caller restored with GotoBookmark stays.
    DBGrid1->selectionModel()->select(linhas, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Builds the button, the query and the printer component in code. The button stays hidden until
// mostraReceituario finds a note that qualifies, and the query stays closed until
// ImprimeReceituarios opens it.
void TF_Nota_Faturada::criaReceituario()
{
    b_receituario = ToolBar1->AddButton(QStringLiteral("b_receituario"), QStringLiteral("&Receituário"));
    b_receituario->OnClick = [this](QObject *s) { b_receituarioClick(s); };
    b_receituario->setVisible(false);
    Q_Receituario = NovaQuery(this, QStringLiteral("Q_Receituario"), kSqlReceituario);
    RDReceituario = new TRDprint(this);
    RDReceituario->setObjectName(QStringLiteral("RDReceituario"));
    RDReceituario->TamanhoQteLinhas = 66;
    RDReceituario->TamanhoQteColunas = 166;
    RDReceituario->FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    RDReceituario->TitulodoRelatorio = QStringLiteral("Receituário");
    RDReceituario->OnCancel = [this](QObject *s) { RDprintCancel(s); };
    // The callable captures this form, so it must not be invoked after the form is destroyed.
    Imprime_Receituario = [this] { ImprimeReceituarios(); };
}

// Shows the button only for the AGRI line of business and for orders whose operation is not "R".
// With aoMostrar the note's status must be exactly "I"; otherwise any status not beginning with C
// or R will do, so "N" hides the button in the first case and shows it in the second.
void TF_Nota_Faturada::mostraReceituario(TDataSet *ds, bool aoMostrar)
{
    // This may be called before criaReceituario has made the button.
    if (!b_receituario)
        return;
    if (!ds->Active() || ds->IsEmpty() || RamoAtividade() != QLatin1String("AGRI")) {
        b_receituario->setVisible(false);
        return;
    }
    const QString situacao = ds->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const bool venda = ds->FieldByName(QStringLiteral("OPERACAO_PEDIDO"))->AsString() != QLatin1String("R");
    if (aoMostrar)
        b_receituario->setVisible(situacao == QLatin1String("I") && venda);
    else
        b_receituario->setVisible(!situacao.startsWith(QLatin1Char('C')) && !situacao.startsWith(QLatin1Char('R')) && venda);
}

// Runs in three stages: walk the selected notes and decide what each needs, issue the
// prescriptions in one unit of work, then open the list. Key 1 of the IN-clause table carries the
// notes; key 0, which Q_Receituario reads, carries the prescriptions to print.
void TF_Nota_Faturada::b_receituarioClick(QObject *)
{
    if (!Q_Nota_Fiscal->Active() || Q_Nota_Fiscal->IsEmpty())
        return;
    if (F_Receituarios)
        F_Receituarios->Q_ReceituarioB->Close();
    // Emptied before the selection is checked, so notes of an earlier click never mix with this
    // one, and a refused click leaves the key empty.
    LimpaClausulaIn(1);
    const std::vector<TBookmark> selecao = selecaoNaOrdemDaGrade();
    const TBookmark atual = Q_Nota_Fiscal->GetBookmark();
    // A selection alone is not enough: the current row must be part of it, because the crop query
    // below reads its note from the current row.
    if (selecao.empty() || std::find(selecao.begin(), selecao.end(), atual) == selecao.end()) {
        MessageBox(QStringLiteral("ATENÇÃO: É necessário selecionar a(s) nota(s) !"), Caption(), MB_OK | MB_ICONINFORMATION);
        SetActiveControl(DBGrid1);
        Abort();
    }

    // Looks at the current note and only informs: whatever products it finds, the issuing below
    // goes on.
    auto semCultura = NovaConsulta(kSqlSemCultura);
    semCultura->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsFloat());
    semCultura->Open();
    QStringList codigos;
    for (; !semCultura->Eof(); semCultura->Next())
        codigos << semCultura->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString();
    if (!codigos.isEmpty())
        MessageBox(QStringLiteral("As receitas para os produtos ") + codigos.join(QLatin1Char(',')) +
                       QStringLiteral(" não foram geradas porque não possuem culturas no cadastro de pedidos !"),
                   Caption(), MB_OK | MB_ICONINFORMATION);

    // First the choices, with no transaction open while the agronomist is asked for; then every
    // note's prescriptions are issued together, so a failure leaves none of them issued.
    struct Nota {
        QVariant chave;
        QVariant agronomo;  // null: already issued, only listed
    };
    std::vector<Nota> notas;
    QVariant agronomo;
    // The walk moves the dataset through the selected notes, so the controls are detached
    // meanwhile. Each DisableControls needs its EnableControls, which is why both the error path
    // and the normal path restore them.
    Q_Nota_Fiscal->DisableControls();
    try {
        for (TBookmark b : selecao) {
            Q_Nota_Fiscal->GotoBookmark(b);
            const QString situacao = Q_Nota_Fiscal->FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString();
            if (situacao == QLatin1String("Cancelada") || situacao == QLatin1String("Denegada"))
                continue;
            const QVariant chave = Q_Nota_Fiscal->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->Value();
            auto emitidas = NovaConsulta(QStringLiteral("SELECT COUNT(*) QUANTIDADE FROM NOVRA_AGR.EMISSAO_RECEITUARIO E\n"
                                                        "  JOIN NOVRA_VEN.ITEM_SAIDA_PRODUTO I ON I.ID_ITEM_SAIDA_PRODUTO = E.ID_ITEM_SAIDA_PRODUTO\n"
                                                        " WHERE I.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
            emitidas->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(chave.toDouble());
            emitidas->Open();
            // One existing prescription is enough to count the note as issued. It is kept with a
            // null agronomist, so it appears in the list but is not issued a second time.
            if (emitidas->FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger() > 0) {
                notas.push_back({chave, QVariant()});
                continue;
            }
            // The agronomist is asked for at the first note that needs one and reused for the
            // rest. A dismissed search leaves the value null: that note is skipped and the next
            // one asks again. With three unissued notes, dismissing once and then choosing issues
            // the second and third.
            if (agronomo.isNull()) {
                F_PesquisaGlobal->Query->Close();
                F_PesquisaGlobal->Query->SQL.SetText(kSqlAgronomos);
                // The value returned is bound below as id_agronomo, so this number and the column
                // order of kSqlAgronomos have to stay in step.
                F_PesquisaGlobal->ResultField = 2;
                F_PesquisaGlobal->WordSearch = true;
                const QVariant v = F_PesquisaGlobal->Open();
                agronomo = v.isValid() ? v : QVariant();
            }
            if (agronomo.isNull())
                continue;
            notas.push_back({chave, agronomo});
        }
    } catch (...) {
        // The order matters: the row is restored while the controls are still detached, and the
        // selection comes last because moving the current row would reduce it to one note again.
        Q_Nota_Fiscal->GotoBookmark(atual);
        Q_Nota_Fiscal->EnableControls();
        reselecionaNotas(selecao);
        throw;
    }
    Q_Nota_Fiscal->GotoBookmark(atual);
    Q_Nota_Fiscal->EnableControls();
    reselecionaNotas(selecao);

    {
        // The block ends before the list is shown, so neither the hourglass nor the unit of work
        // lasts while the user is in the modal form.
        TAmpulheta ampulheta;
        UnidadeTrabalho unidade(Q_Nota_Fiscal->database(), QStringLiteral("emissao_receituario"));
        for (const Nota &n : notas) {
            // Done for already issued notes too, ahead of the skip below, since key 1 must hold
            // every note that was kept.
            InsereClausulaIn(1, n.chave);
            if (n.agronomo.isNull())
                continue;
            auto q = NovaConsulta(QStringList{QStringLiteral("Begin "),
                                              QStringLiteral("novra_agr.pkg_emissao_receituario.imprime_receituario(:id_agronomo, :sequencial_nota_saida); "),
                                              QStringLiteral("End; ")});
            q->ParamByName(QStringLiteral("id_agronomo"))->SetAsFloat(n.agronomo.toDouble());
            q->ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(n.chave.toDouble());
            q->ExecSQL();
        }
        unidade.confirma();
    }

    // Without the list form the prescriptions remain issued; only the listing is left out.
    if (!F_Receituarios)
        return;
    // Opened after confirma, so the query runs when the prescriptions just issued are already
    // confirmed.
    F_Receituarios->Q_ReceituarioB->Open();
    F_Receituarios->ShowModal();
}

// Prints one page per row of Q_Receituario, at fixed rows and columns of the form. The
// prescriptions must already be under key 0; with none there it returns before touching the
// printer.
void TF_Nota_Faturada::ImprimeReceituarios()
{
    TQuery *q = Q_Receituario;
    TRDprint *P = RDReceituario;
    q->Close();
    // Closed and opened again each time because the keys it selects by can change between two
    // printings.
    q->Open();
    q->First();
    if (q->IsEmpty()) {
        q->Close();
        return;
    }
    // Repeats the values of criaReceituario, so each job starts from 66 lines by 166 columns even
    // if the component was changed in between.
    P->TamanhoQteLinhas = 66;
    P->TamanhoQteColunas = 166;
    P->FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    const TFonteSet comp17(TFonte::comp17);
    auto campo = [q](const char *nome) { return q->FieldByName(QString::fromLatin1(nome)); };
    auto texto = [&campo](const char *nome) { return campo(nome)->AsString(); };
    try {
        P->Descartar();
        P->Abrir();
        P->Setup();  // a cancel raises the form's silent abort
        // The page break comes before every prescription but the first, so the job does not end
        // with a blank page.
        for (bool primeira = true; !q->Eof(); q->Next(), primeira = false) {
            if (!primeira)
                P->Novapagina();
            // Right-aligned in eight columns from 49, the number always ends at column 56: 123
            // takes columns 54 to 56.
            P->Imp(5, 49, AlinhaDireita(numero(campo("NUMERO_RECEITA"), QStringLiteral("0")), 8));
            P->Imp(5, 70, AlinhaDireita(numero(campo("NUMERO_ART"), QStringLiteral("0")), 12));
            P->Imp(8, 5, texto("CLIENTE"));
            P->Imp(10, 60, texto("NOTA"));
            P->Imp(11, 5, texto("PROPRIEDADE"));
            P->Imp(14, 5, texto("CULTURA"));
            P->Imp(14, 30, texto("DIAGNOSTICO"));
            P->ImpF(18, 5, texto("NOME_COMERCIAL"), comp17);
            // AREA is null when the dose is zero or missing, and the place then stays blank
            // instead of showing 0. With 3 sold, 20 per box and method other than 'E', the
            // quantity is 60, and a dose of 2 gives an area of 30.
            if (!campo("AREA")->IsNull())
                // Ten columns: the area unit follows at column 40.
                P->ImpF(18, 30, AlinhaDireita(FormatFloat(QStringLiteral(",0.00####"), campo("AREA")->AsFloat()), 10), comp17);
            P->ImpF(18, 40, texto("DESCRICAO_UNIDADE_AREA"), comp17);
            P->Imp(18, 50, texto("DOSAGEM"));
            P->Imp(18, 78, AlinhaDireita(texto("NUMERO_APLICACOES"), 3));
            P->ImpF(21, 5, texto("FORMULACAO"), comp17);
            P->Imp(21, 30, texto("FORMA_APLICACAO"));
            // Null when the sold quantity or box size is missing, or when method 'E' meets a box
            // size of 0. Under 'E' the quantity is divided: 60 sold with 20 per box gives 3.
            if (!campo("QUANTIDADE_ADQUIRIR")->IsNull())
                P->Imp(21, 71, FormatFloat(QStringLiteral(",0.0000"), campo("QUANTIDADE_ADQUIRIR")->AsFloat()));
            P->Imp(21, 90, texto("UNIDADE_ADQUIRIR"));
            P->ImpF(24, 5, texto("CONCENTRACAO"), comp17);
            P->Imp(24, 30, texto("EPOCA_APLICACAO"));
            P->Imp(24, 71, texto("INTERVALO_SEGURANCA"));
            // Eleven text lines for eleven printed lines: each line long enough to be split takes
            // the place of one at the end.
            imprimeTexto(P, 26, 36, 11, texto("MANEJO"));
            imprimeTexto(P, 37, 51, 13, texto("RECOMENDACAO"));
            P->Imp(52, 26, texto("NOME_AGRONOMO"));
            P->Imp(54, 12, texto("ENDERECO_AGRONOMO"));
            // A null date is left blank, as converting it would print a date the note does not
            // have.
            if (!campo("DATA_EMISSAO")->IsNull())
                P->Imp(56, 7, campo("DATA_EMISSAO")->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")));
            P->Imp(56, 32, texto("CPF_AGRONOMO"));
            P->Imp(56, 60, texto("CREA_AGRONOMO"));
            P->Imp(56, 82, texto("VISTO_AGRONOMO"));
        }
    } catch (...) {
        // Also reached when the user cancels in Setup. The pages laid out so far are dropped and
        // the exception goes on to the caller, so no partial job is closed as if complete.
        P->Descartar();
        q->Close();
        throw;
    }
    q->Close();
    // Reached only after all pages were laid out without an exception; it ends the job begun by
    // Abrir.
    P->Fechar();
}
