/*
 * Prints the selected notes on the two Tuvalco forms with one class, Tuvalco, whose differences
 * between the forms lie in a Forma record. executa prepares the printer, then gives the shared run
 * NotasNoTrabalho three callbacks: one finds a note's number, one prints its page, one stores the
 * results after the job was handed over. nota prints one page from the current row of
 * Q_Imprime_Nota and opens the note's detail queries as it goes. Numbers of newly printed notes
 * wait in a list until the storing step, so a preview or a broken run leaves them unwritten.
 */
#include "layouts/U_ImpressaoNotaSaidaTuvalco.h"

#include "billing/U_nota_faturada.h"
#include "db/Database.h"
#include "framework/UnidadeTrabalho.h"
#include "layouts/NotaSaidaTexto.h"
#include "module/Rotinas.h"
#include "module/U_NOVRA.h"
#include "module/U_NOVRA_Controles.h"
#include "sys/Settings.h"

#include <QRegularExpression>

namespace {

const QString kMoeda = QStringLiteral("###,###,##0.00");

// What differs between the two forms: the printer, the page width, the line offset (Norte one
// line higher), a few columns and rules.
struct Forma {
    // More than a layout switch: it also decides the printer, the dialog, whether a preview is
    // possible and how long numbers are shown.
    bool norte;
    int colunas, dl;
    int linhaItens;
    int cEmissao, cBairro, cSaida, cFone, cUf;
    int cCst, cUn, largUn, cQtd, cPeso;
    int cTipoFrete, cUfTransp;
    QString formatoCodigo, palavrasLegenda1;
    TFonte fItem;  // item rows, legend and stub
};
// The values follow the order of Forma's fields, so a field added or moved there must be added or
// moved in both records.
const Forma kTuvalco{false, 96, 0, 19, 85, 53, 85, 38, 57, 51, 55, 2, 57, 65, 56, 71,
                     QStringLiteral("####"), QStringLiteral("GADO ABATIDO NO FRIGOIFICO "), TFonte::comp12};
const Forma kNorte{true, 166, -1, 23, 86, 52, 86, 37, 56, 50, 54, 3, 56, 64, 55, 70,
                   QStringLiteral("#####"), QStringLiteral("GADO ABATIDO NO FRIGORIFICO "), TFonte::normal};

// The text in lines of at most `largura`, broken after blanks or tabs.
QStringList quebra(const QString &texto, int largura)
{
    // Runs of blanks collapse into one, and line breaks are not separators; the callers therefore
    // pass their text through JuntaLinhas first.
    QStringList linhas;
    QString atual;
    for (const QString &palavra : texto.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts)) {
        QString p = palavra;
        // A word longer than the line is cut hard, after the line begun so far is closed. At a
        // width of 61 a word of 130 characters gives two full lines and a rest of 8 that starts
        // the next one.
        while (p.size() > largura) {
            if (!atual.isEmpty())
                linhas << atual, atual.clear();
            linhas << p.left(largura);
            p = p.mid(largura);
        }
        // The added 1 is the joining blank: at 61, a line of 50 takes a word of 10 but not one of
        // 11.
        if (atual.isEmpty())
            atual = p;
        else if (atual.size() + 1 + p.size() <= largura)
            atual += QLatin1Char(' ') + p;
        else
            linhas << atual, atual = p;
    }
    // Closes the last line; an empty or blank text gives an empty list, so the callers print
    // nothing.
    if (!atual.isEmpty())
        linhas << atual;
    return linhas;
}

// Lives for one run. The helpers n, s and d read the current row of Q_Imprime_Nota, so they are
// valid only while that query stands on the note being printed.
class Tuvalco {
public:
    Tuvalco(TF_Nota_Faturada *f, const Forma &forma) : F(f), P(forma.norte ? f->RDprint : f->RDprint4), L(forma) {}
    void executa();

private:
    TF_Nota_Faturada *F;
    TRDprint *P;
    Forma L;
    QString calculo;

    TField *n(const char *c) const { return F->Q_Imprime_Nota->FieldByName(QString::fromLatin1(c)); }
    QString s(const char *c) const { return n(c)->AsString(); }
    double d(const char *c) const { return n(c)->AsFloat(); }
    void imp(int linha, int coluna, const QString &t, TFonte f = TFonte::normal)
    {
        f == TFonte::normal ? P->Imp(linha + L.dl, coluna, t) : P->ImpF(linha + L.dl, coluna, t, f);
    }
    QString numero(double v) const
    {
        const QString t = QString::number(qint64(v));
        // Short numbers are padded, 42 to 000042. Above six digits the first form keeps the last
        // six, 1234567 becoming 234567, while Norte shows the whole number.
        return !L.norte && t.size() > 6 ? t.right(6) : FormatFloat(QStringLiteral("000000"), v);
    }
    void nota(double num);
};

void Tuvalco::executa()
{
    // Read once, so all notes of a run choose their item query by the same method.
    calculo = ValorConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    // The two forms ask at different moments: here the dialog comes before the job is opened and a
    // cancel simply returns, while Norte asks after Abrir.
    if (!L.norte) {
        if (!F->PrintDialog1->Execute())
            return;
        P->NomeImpressora = F->PrintDialog1->Setup.printer;
    }
    P->TamanhoQteLinhas = 66;
    P->TamanhoQteColunas = L.colunas;
    P->FonteTamanhoPadrao = TFonteTamanho::S12cpp;
    P->Descartar();
    P->Abrir();
    if (L.norte)
        P->Setup();  // a cancel raises the form's silent abort before any note
    // Taken after Setup, so it holds the state the dialog left. On the other form it is always
    // false.
    const bool preview = L.norte && P->OpcoesPreview.Preview;
    TQuery *q = layout::AbreNotasSelecionadas(F);
    // A preview reads the numbers without taking them and writes nothing back.
    layout::NumeracaoDasNotas numeros(q->database(), QStringLiteral("4492"), QStringLiteral("IMPRESSAO_NOTAS_TUVALCO"), !L.norte, !preview);
    std::vector<layout::NotaNumerada> pendentes;
    auto proprio = [&]() -> std::optional<double> {
        // A reprint keeps its number.
        if (s("SITUACAO") == QLatin1String("I"))
            return d("NOTA_SAIDA");
        // The automatic number is taken per company. With controla_formulario in use the empty
        // result leaves the number to NotasNoTrabalho, whose last argument carries the same
        // condition.
        if (F->controla_formulario == 0)
            return numeros.proximo(d("CODIGO_EMPRESA"));
        return std::nullopt;
    };
    auto pagina = [&](double numero) {
        nota(numero);
        // Queued only after its page was printed. Reprints are left out, as their number is
        // already stored.
        if (s("SITUACAO") != QLatin1String("I"))
            pendentes.push_back({d("SEQUENCIAL_NOTA_SAIDA"), d("CODIGO_EMPRESA"), d("SEQUENCIAL_PEDIDO"), numero});
    };
    // Only then are the new notes stored with the numbers they show.
    auto entregue = [&] {
        // Leaves before the sequence, the notes and the confirmation, so a preview changes
        // nothing.
        if (preview)
            return;
        // The company's sequence first holds the run's last number, so no other station reads a
        // number already on paper while the notes are stored one by one.
        for (const auto &[empresa, seguinte] : numeros.seguintes())
            layout::GravaSequenciaFormulario(QStringLiteral("4492"), empresa, seguinte - 1);
        for (const layout::NotaNumerada &p : pendentes)
            layout::GravaNumeroNota(F, p);
        // Last on purpose: an exception while the sequences or notes are being stored leaves the
        // work unconfirmed.
        numeros.trabalho().confirma();
    };
    // The callbacks refer to local variables of this method, so they can be used only during this
    // call.
    layout::NotasNoTrabalho(F, P, q, proprio, pagina, entregue, F->controla_formulario > 0 && !preview);
}

void Tuvalco::nota(double num)
{
    const TFonte normal = TFonte::normal;
    const TFonte item = L.fItem;
    imp(3, 60, QStringLiteral("XX"), normal);
    imp(3, 86, numero(num), normal);
    const QString op = s("CODIGO_NATUREZA_OPERACAO");
    // On Norte, 28 characters from column 2 end in column 29, just before the code printed in
    // column 30.
    imp(8, 2, L.norte ? s("DESCRICAO_NATUREZA_OPERACAO").left(28) : op + QLatin1Char('-') + s("DESCRICAO_NATUREZA_OPERACAO").left(25));
    imp(8, 30, op);
    imp(11, 2, s("NOME_ENTIDADE_CLIENTE"));
    imp(11, 62, layout::DocumentoCnpjCpf(s("TIPO_PESSOA") == QLatin1String("J"), s("CGC_CLIENTE")));
    auto data = [this](const char *c) { return n(c)->IsNull() ? QString() : n(c)->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); };
    imp(11, L.cEmissao, data("DATA_EMISSAO"));
    imp(13, 2, s("ENDERECO_CLIENTE"));
    imp(13, L.cBairro, s("BAIRRO_CLIENTE"));
    imp(13, 73, s("CEP_CLIENTE"));
    imp(13, L.cSaida, data("DATA_SAIDA"));
    imp(15, 2, s("CIDADE_CLIENTE"));
    imp(15, L.cFone, s("FONE_CLIENTE"));
    imp(15, L.cUf, s("UF_CLIENTE"));
    imp(15, 62, layout::InscricaoFormatada(s("INSCRICAO_ESTADUAL_CLIENTE"), s("TIPO_PESSOA"), s("UF_CLIENTE")));
    P->Imp(14, 86, DataHoraServidor().time().toString(QStringLiteral("HH:mm")));
    if (!F->Q_Parametros->IsEmpty() && F->Q_Parametros->FieldByName(QStringLiteral("UTILIZA_SELO_FISCAL"))->AsInteger() == 1)
        imp(16, 10, QStringLiteral("ESTA NF ACOMPANHA SELO FISCAL N. ") + s("SELO_FISCAL"));

    // Product rows only: every row prints in the product columns.
    TQuery *it = layout::AbreNaNota(F->Q_Item_Nota, d("SEQUENCIAL_NOTA_SAIDA"),
                                    calculo == QLatin1String("METODO_E")
                                        ? F->Q_Item_Nota_MetodoC->SQL.Text()
                                        : QStringLiteral("SELECT * FROM (\n") + F->Q_Item_Nota_Frig->SQL.Text() + QStringLiteral("\n) WHERE TIPO_LINHA = 1"));
    auto f = [it](const char *c) { return it->FieldByName(QString::fromLatin1(c)); };
    int linha = L.linhaItens, itens = 0;
    for (it->First(); !it->Eof(); it->Next(), ++linha, ++itens) {
        // No dl here: linhaItens is already the absolute line for each form.
        auto ii = [&](int c, const QString &t) { P->ImpF(linha, c, t, item); };
        ii(1, F->RetRec(FormatFloat(L.formatoCodigo, f("CODIGO_PRODUTO")->AsFloat()), 5));
        ii(7, f("DESCRICAO")->AsString().left(40));
        ii(L.cCst, f("CODIGO_SITUACAO_TRIBUTARIA")->AsString());
        ii(L.cUn, f("CODIGO_UNIDADE_MEDIDA")->AsString().left(L.largUn));
        ii(L.cQtd, F->RetRec(FormatFloat(QStringLiteral("00#.###"), f("QUANTIDADE")->AsFloat()), 7));
        ii(L.cPeso, F->RetRec(FormatFloat(QStringLiteral("#####.00"), f("PESO_LIQUIDO")->AsFloat()), 6));
        ii(72, F->RetRec(FormatFloat(QStringLiteral("###,##0.00"), f("VALOR_UNITARIO")->AsFloat()), 8));
        ii(83, F->RetRec(FormatFloat(kMoeda, f("TOTAL_ITEM")->AsFloat()), 10));
        ii(94, FormatFloat(QStringLiteral("#0"), f("ALIQUOTA_ICMS")->AsFloat()));
    }
    // The body observation below the items: ten items as nine, the item lines being fewer than
    // the gap; it stops above the general observation.
    int obs = itens <= 10 ? 35 : itens <= 12 ? 36 : 37;
    // The item lines are absolute, while imp() adds dl, so dl is taken off first. On Norte 13
    // items leave linha at 36, which becomes 37 here and prints on 36. On the other form 20 items
    // leave it at 39, and no room remains for the body observation.
    obs = std::max(obs, linha - L.dl);
    // Both counts are read from queries that must already be open. One count above zero is enough
    // to choose the other observation SQL.
    const bool simples = F->Q_VerificaMarchant->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0 &&
                         F->Q_VerificaDistribuicao->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() <= 0;
    TQuery *ob = layout::AbreNaNota(F->Q_Observacao, d("SEQUENCIAL_NOTA_SAIDA"), (simples ? F->Q_Observacao_MetodoC : F->Q_ObservacaoMarchant)->SQL.Text());
    // The limit of 39 allows four lines from 35, three from 36 and two from 37; further text is
    // dropped.
    if (!n("OBSERVACOES_CORPO")->IsNull())
        for (const QString &l : quebra(JuntaLinhas(s("OBSERVACOES_CORPO")), 61))
            if (obs < 39)
                imp(obs++, 11, l);

    layout::ReabreParametros(F);
    const bool temItem = !it->IsEmpty();
    // The parameter is set while the query is closed and before AbreNaNota opens it for this note.
    // A note without items asks for freight type 0.
    F->Q_Frete->Close();
    F->Q_Frete->ParamByName(QStringLiteral("tipo_frete"))->SetAsInteger(temItem ? f("TIPO_FRETE")->AsInteger() : 0);
    layout::AbreNaNota(F->Q_Frete, d("SEQUENCIAL_NOTA_SAIDA"));
    layout::AbreNaNota(F->Q_PesoNota, d("SEQUENCIAL_NOTA_SAIDA"));

    if (!n("OBSERVACOES")->IsNull())
        P->Imp(39 + L.dl, 40, s("OBSERVACOES"));
    const bool semFrete = layout::FreteForaDosTotais(F);
    auto v = [this](const char *c) { return FormatFloat(kMoeda, d(c)); };
    imp(41, 8, v("BASE_ICMS"));
    imp(41, 24, v("IMPOSTO_ICMS"));
    imp(41, 50, QStringLiteral("0,00"));
    imp(41, 70, QStringLiteral("0,00"));
    imp(41, 82, v("TOTAL_PRODUTOS"));
    imp(43, 8, semFrete ? QStringLiteral("0,00") : v("FRETE"));
    imp(43, 24, QStringLiteral("0,00"));
    imp(43, 50, v("DESPESAS_ACESSORIAS"));
    imp(43, 70, v("VALOR_TOTAL_IPI"));
    imp(43, 82, v("VALOR_TOTAL"));
    imp(46, 2, s("RAZAO_SOCIAL_TRANSPORTADORA"));
    imp(46, L.cTipoFrete, s("TIPO_FRETE"));
    imp(46, 59, s("PLACA_VEICULO"));
    const QString cgc = s("CGC_TRANSPORTADORA");
    // Only a value of exactly 14 characters is formatted as a CNPJ, and only on the first form;
    // other lengths are printed as stored.
    imp(46, 75, !L.norte && cgc.size() == 14 ? layout::DocumentoCnpjCpf(true, cgc) : cgc);
    imp(48, 2, s("ENDERECO_TRANSPORTADORA"));
    imp(48, 48, L.norte ? s("CIDADE_TRANSPORTADORA") : s("CIDADE_TRANSPORTADORA").left(18));
    imp(48, L.cUfTransp, s("UF_TRANSPORTADORA"));
    imp(48, 75, s("INSCRICAO_ESTADUAL_TRANSP"));
    imp(50, 10, s("QUANTIDADE_VOLUMES"));
    // f reads the item query where the loop above left it. A quantity of 5 prints DIVERSOS; a
    // quantity of 1, or a note without items, prints the note's own kind of volume.
    imp(50, 20, temItem && f("QUANTIDADE")->AsFloat() > 1 ? QStringLiteral("DIVERSOS") : s("ESPECIE_VOLUMES"));
    imp(50, 67, FormatFloat(QStringLiteral("###.000"), d("PESO_BRUTO")));
    imp(50, 84, FormatFloat(QStringLiteral("###.000"), F->Q_PesoNota->FieldByName(QStringLiteral("PESO_LIQUIDO"))->AsFloat()));

    // Additional data: four wrapped lines at most.
    int adicional = 53;
    // The line counter runs on across the rows, so a long first observation can use up all four
    // lines and later ones are dropped.
    for (ob->First(); !ob->Eof(); ob->Next())
        for (const QString &l : quebra(JuntaLinhas(ob->FieldByName(QStringLiteral("OBSERVACAO"))->AsString()), 61))
            if (adicional <= 56)
                imp(adicional++, 2, l, TFonte::comp17);

    const int empresa = int(d("CODIGO_EMPRESA"));
    // For company 1 a category of 209 gives legend 1 and 210 gives none. The result also forms the
    // settings key below, so 1 and 2 must match the stored names.
    const int legenda = empresa == 1 && d("CATEGORIA_PEDIDO_NOTA") < 210 ? 1 : empresa == 2 ? 2 : 0;
    if (L.norte) {
        auto co = NovaConsulta(QStringList{QStringLiteral("Select 1 "), QStringLiteral("  from novra_ven.pedido p,"), QStringLiteral("       novra_fin.especie_cobranca e"),
                                           QStringLiteral(" where p.sequencial_pedido = :sequencial_pedido "), QStringLiteral("   and p.id_especie_cobranca = e.id_especie_cobranca"),
                                           QStringLiteral("   and e.tipo = 'CO' ")});
        co->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(d("SEQUENCIAL_PEDIDO"));
        co->Open();
        // Only the existence of a row counts: the order's collection kind is of type CO.
        if (!co->IsEmpty()) {
            layout::AbreNaNota(F->Q_Fatura, d("SEQUENCIAL_NOTA_SAIDA"));
            // The due dates are joined on one line. It prints on 55 when there is a legend, since
            // that takes 56 and 57 on Norte, and otherwise on 57.
            QString venc = QStringLiteral("Venc. ");
            for (F->Q_Fatura->First(); !F->Q_Fatura->Eof(); F->Q_Fatura->Next())
                venc += F->Q_Fatura->FieldByName(QStringLiteral("data_vencimento"))->AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ");
            P->ImpF(legenda ? 55 : 57, 1, venc, TFonte::comp17);
        }
    }
    if (legenda) {
        // The slaughterhouse firms are installation data.
        const QString chave = QStringLiteral("tuvalco/abatedouro_%1_").arg(legenda);
        const QString palavras = legenda == 1 ? L.palavrasLegenda1 : QStringLiteral("GADO ABATIDO NO FRIGORIFICO ");
        // The settings hold the bare company name and city; "LTDA" and "/SP" are added here and
        // would be doubled if stored as well.
        P->ImpF(57 + L.dl, 1, palavras + sys::setting(chave + QStringLiteral("razao_social")).toString() + QStringLiteral(" LTDA "), item);
        P->ImpF(58 + L.dl, 1, sys::setting(chave + QStringLiteral("cidade")).toString() + QStringLiteral("/SP - CNPJ ") + sys::setting(chave + QStringLiteral("cnpj")).toString(), item);
    }
    imp(62, 54, QStringLiteral("RG:"), item);
    // Uses the same numero() as the header, so page and stub show the number with the same digits.
    imp(62, 86, numero(num), item);
    imp(64, 20, s("NOME_CLIENTE"), item);
    imp(64, 75, QStringLiteral("R$ ") + v("VALOR_TOTAL"), item);
}

}  // namespace

// Each call builds its own object, so no state passes from one run to the next.
void ImpressaoNotaSaidaTuvalco(TF_Nota_Faturada **F) { Tuvalco(*F, kTuvalco).executa(); }
void ImpressaoNotaSaidaTuvalcoNorte(TF_Nota_Faturada **F) { Tuvalco(*F, kNorte).executa(); }

NOVRA_EXPORT void ex_impressao_nota_saida_tuvalco(void *F) { ImpressaoNotaSaidaTuvalco(static_cast<TF_Nota_Faturada **>(F)); }
NOVRA_EXPORT void ex_impressao_nota_saida_tuvalconorte(void *F) { ImpressaoNotaSaidaTuvalcoNorte(static_cast<TF_Nota_Faturada **>(F)); }
