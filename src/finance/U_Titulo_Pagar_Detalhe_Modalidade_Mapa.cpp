/*
 * Holds the fixed tables that describe the payment-form tabs of the paying banks, and the small
 * lookups over them. A bank code and the layout text pick a tab; the payment form's code then
 * picks the rule that gives its page, field groups, captions and actions. A second table adds
 * conditions for single controls, and a third lists the controls themselves. The tables refer to
 * one another only by name strings, bank codes and positions, so a tab, panel or control renamed
 * in one must be renamed in the others. Each table is built on the first call of its function and
 * stays constant afterwards, so pointers and references into it hold until the program exits.
 */
#include "finance/U_Titulo_Pagar_Detalhe_Modalidade_Mapa.h"

namespace modalidade {

namespace {
// The literals are decoded as UTF-8 because many captions carry accents, as in "Crédito"; a
// Latin-1 conversion would show two wrong characters for each accented letter. The source must
// therefore stay saved as UTF-8.
const QString S(const char *t) { return QString::fromUtf8(t); }
// Keeps the order of the literals, which matters wherever a list is read by position: an item's
// caption and its stored value are paired by index.
QStringList L(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *t : l)
        out << QString::fromUtf8(t);
    return out;
}
constexpr Tri Sim = Tri::Sim, Nao = Tri::Nao;
}  // namespace

// Tells whether a table row meant for layout l applies to a bank working with the given layout
// text. The layout matters for bank 237 alone; a row of another bank matches whatever the text
// says.
bool LeiauteConfere(Leiaute l, int banco, const QString &leiaute)
{
    // Bank 237 rows marked Qualquer pass here too, so such a row would serve both of its layouts.
    if (banco != 237 || l == Leiaute::Qualquer)
        return true;
    // The comparison is exact, and whatever is not "CNAB 240" counts as PAGFOR. For bank 237 an
    // unset layout therefore selects the PAGFOR rows, as the barcode reader's own test does.
    const bool cnab = leiaute == QLatin1String("CNAB 240");
    return l == Leiaute::Cnab240 ? cnab : !cnab;
}

// One entry per tab: bank code, layout, tab name, caption, name suffix, page control name, then
// its pages with type, name and caption. Bank 237 has two entries, told apart by layout, with
// different suffixes ("Pagfor" and "Bradesco") because their controls live on separate tabs.
const QList<TAbaBanco> &AbasBanco()
{
    using P = Pagina;
    // The page order of the PAGFOR entry is part of the contract: the PAGFOR rules in RegrasCodigo
    // name pages by position, counted from 0. Position 3 is TabSheet_ChequeOp, for example, so a
    // page inserted before it would send form "02" to the wrong page.
    static const QList<TAbaBanco> abas = {
        {237, Leiaute::Pagfor, S("TabBradesco"), S("Bradesco"), S("Pagfor"), S("PageControl2"),
         {{P::Credito, S("TabSheet_cc"), S("Crédito em Conta Corrente")},
          {P::Outra, S("TabSheet_doc"), S("DOC - Documento de Ordem de Crédito")},
          {P::Boleto, S("TabSheet_terceiro"), S("Título de Terceiro")},
          {P::Outra, S("TabSheet_ChequeOp"), S("Cheque OP")},
          {P::Outra, S("TabDDA"), S("Rastreamento de Títulos (DDA)")}}},
        {399, Leiaute::Qualquer, S("TabHSBC"), S("HSBC"), S("HSBC"), S("pgFormaLancHSBC"),
         {{P::Credito, S("TabCreditoCCHSBC"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TabDupBancariaHSBC"), S("Liquidação de Títulos em Carteira de Cobrança no HSBC")}}},
        {1, Leiaute::Qualquer, S("TabBrasil"), S("Banco do Brasil"), S("BB"), S("pgFormaLancBB"),
         {{P::Credito, S("TabCreditoCCBB"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TabDupBancariaBB"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Tributo, S("TabTributoBB"), S("Tributo")}}},
        {356, Leiaute::Qualquer, S("TabReal"), S("Banco Real"), S("Real"), S("pgFormaLancReal"),
         {{P::Credito, S("TabCreditoCCReal"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TabDupBancariaReal"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Tributo, S("TabTributoReal"), S("Tributo")},
          {P::Ipva, S("TabIpvaReal"), S("Ipva")}}},
        {409, Leiaute::Qualquer, S("TabUnibanco"), S("Unibanco"), S("Unb"), S("pgFormaLancUnb"),
         {{P::Credito, S("TabCreditoCCUnb"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TabDupBancariaUnb"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Tributo, S("TabTributoUnb"), S("Tributo")}}},
        {745, Leiaute::Qualquer, S("TabCitibank"), S("CitiBank"), S("Ctb"), S("pgFormaLancCtb"),
         {{P::Credito, S("TabCreditoCCCtb"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TabDupBancariaCtb"), S("Liquidação de Títulos em Carteira de Cobrança")}}},
        {341, Leiaute::Qualquer, S("TabItau"), S("Itaú"), S("Itau"), S("pgFormaLancItau"),
         {{P::Credito, S("TabCreditoCCItau"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TabDupBancariaItau"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Tributo, S("TabTributoItau"), S("Tributo")},
          {P::Ipva, S("TabIpvaItau"), S("Ipva")},
          {P::Pix, S("tbPIX"), S("Pix")}}},
        {33, Leiaute::Qualquer, S("TabSantander"), S("Santander"), S("Santander"), S("pgFormaLancSantander"),
         {{P::Credito, S("TabCreditoCCSantander"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TabDupBancariaSantander"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Tributo, S("TabTributoSantander"), S("Tributo")},
          {P::Ipva, S("TabIpvaSantander"), S("Ipva")},
          {P::Barras, S("TabContasTributosComCodigoBarrasSantander"), S("Contas e Tributos com Código de Barras")}}},
        {237, Leiaute::Cnab240, S("TabBradescoCNAB240"), S("Bradesco"), S("Bradesco"), S("pgFormaLancBradesco"),
         {{P::Credito, S("TabCreditoCCBradesco"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TabDupBancariaBradesco"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Tributo, S("TabTributoBradesco"), S("Tributo")},
          {P::Ipva, S("TabIpvaBradeco"), S("Ipva")},
          {P::Barras, S("TabContasTributosComCodigoBarras"), S("Contas e Tributos com Código de Barras")},
          {P::Pix, S("TabPix"), S("Pix")}}},
        {756, Leiaute::Qualquer, S("TbSSicoob"), S("SICOOB"), S("Sicoob"), S("PgCSicoob"),
         {{P::Credito, S("TbSCreditoCCSicoob"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("TbSDupBancariaSicoob"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Barras, S("TbSContasTributosComCodigoBarrasSicoob"), S("Contas e Tributos com Código de Barras")},
          {P::Tributo, S("TbSTributoSicoob"), S("Tributo")}},
         true},
        {637, Leiaute::Qualquer, S("tabSofisa"), S("Sofisa"), S("Sofisa"), S("pgcSofisaTipoDocumentos"),
         {{P::Credito, S("tabSofisaContaCorrente"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("tabSofisaTT"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Barras, S("tabSofisaContasTributosComCodigoBarras"), S("Contas e Tributos com Código de Barras")},
          {P::Tributo, S("tabSofisaTributo"), S("Tributo")},
          {P::Pix, S("tabSofisaPIX"), S("PIX")}},
         true},
        {41, Leiaute::Qualquer, S("tabBanrisul"), S("Banrisul"), S("Banrisul"), S("pgcBanrisulTipoDocumentos"),
         {{P::Credito, S("tabBanrisulContaCorrente"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("tabBanrisulTT"), S("Liquidação de Títulos em Carteira de Cobrança")},
          {P::Barras, S("tabBanrisulContasTributosComCodigoBarras"), S("Contas e Tributos com Código de Barras")},
          {P::Tributo, S("tabBanrisulTributo"), S("Tributo")}},
         true},
        {422, Leiaute::Qualquer, S("tabSafra"), S("Safra"), S("Safra"), S("pgcSafraTipoDocumentos"),
         {{P::Credito, S("tabSafraContaCorrente"), S("Crédito em Conta Corrente")},
          {P::Boleto, S("tabSafraTitulo"), S("Liquidação de Títulos em Carteira de Cobrança")}},
         true},
    };
    return abas;
}

// Finds the tab of a bank under the given layout. The result points into the static table, so the
// caller must not free it.
const TAbaBanco *AbaDoBanco(int banco, const QString &leiaute)
{
    // The first match wins. The two entries for 237 exclude each other through LeiauteConfere, and
    // the other banks have one entry each, so the order of the tabs does not affect the result.
    for (const TAbaBanco &a : AbasBanco())
        if (a.banco == banco && LeiauteConfere(a.leiaute, banco, leiaute))
            return &a;
    // Reached for a bank without a tab, such as 0 when no bank has been chosen; callers have to
    // test for null.
    return nullptr;
}

// Gives the name of the tab's first page of that type, or an empty string if it has none. Outra is
// not unique on the PAGFOR tab: asking for it there yields "TabSheet_doc" and never the cheque or
// DDA page, which is why those rules carry a position instead.
QString NomePagina(const TAbaBanco &aba, Pagina tipo)
{
    for (const TPaginaAba &p : aba.paginas)
        if (p.tipo == tipo)
            return p.nome;
    return QString();
}

// Lists every single-bit group that PainelGrupo can name, for walking through the groups one at a
// time. A new group has to be added here, to PainelGrupo and to the masks of the banks that have
// it.
const QList<Grupo> &TodosGrupos()
{
    static const QList<Grupo> g = {gFGTS, gExercicio, gParcela, gReceita, gOutras, gIe, gDivida, gTipoServico, gHonorario, gCodPagamento, gReferencia};
    return g;
}

// Gives the tribute groups a bank has, as a bit mask to be tested with &. The layout is not asked
// for, so 237 returns the same mask for PAGFOR, whose tab has no Tributo page.
unsigned GruposDoBanco(int banco)
{
    // The eight groups shared by all the banks with a mask. The rules of a bank in RegrasCodigo
    // should ask only for groups in its mask; gHonorario, gCodPagamento and gReferencia exist for
    // 341 and 237 alone.
    const unsigned base = gFGTS | gExercicio | gParcela | gReceita | gOutras | gIe | gDivida | gTipoServico;
    switch (banco) {
    case 1: case 33: case 356: case 409: return base;
    case 341: case 237: return base | gHonorario | gCodPagamento | gReferencia;
    default: return 0;
    }
}

// Builds the name of a group's panel from a fixed stem and the tab's suffix: gIe on the tab of
// bank 409 gives "pnlIeTributo" + "Unb", that is "pnlIeTributoUnb". Pass one group, not a combined
// mask.
QString PainelGrupo(const TAbaBanco &aba, Grupo grupo)
{
    const QString &s = aba.sufixo;
    // Bank 356 departs from the pattern in one panel only: its exercise panel has no suffix, while
    // its other panels end in "Real".
    const bool real = aba.banco == 356;
    switch (grupo) {
    case gFGTS: return S("pnlFGTS") + s;
    case gExercicio: return real ? S("pnlDataExercicio") : S("pnlDataExercicio") + s;
    case gParcela: return S("pnlParcelaTributo") + s;
    case gReceita: return S("pnlReceitaTributo") + s;
    case gOutras: return S("pnlValorOutrasEntidades") + s;
    case gIe: return S("pnlIeTributo") + s;
    case gDivida: return S("pnlDividaAtivaTributo") + s;
    case gTipoServico: return S("pnlTipoServicoTributo") + s;
    case gHonorario: return S("pnlHonorario") + s;
    // The payment code panel of bank 341 has no suffix either; for 237 under CNAB 240 the name is
    // "pnlCodigoPagamentoBradesco".
    case gCodPagamento: return aba.banco == 341 ? S("pnlCodigoPagamento") : S("pnlCodigoPagamento") + s;
    case gReferencia: return S("pnlNumReferencia") + s;
    }
    // Reached when the value is no single group, for instance two flags joined with |. The switch
    // has no default, which lets compilers that check enum switches warn about a group left
    // without a case.
    return QString();
}

// Names the label that receives a rule's rotuloExercicio text. Bank 356 drops the suffix here just
// as it does for the exercise panel, so the two exceptions belong together.
QString RotuloExercicio(const TAbaBanco &aba) { return aba.banco == 356 ? S("lblExercicio") : S("lblExercicio") + aba.sufixo; }

// One rule per set of payment form codes that behave alike. No code appears twice for the same
// bank and layout, so the order of the rules is free at present; a code added a second time would
// be hidden by its first rule. The same code can mean different things at different banks: "05" is
// a credit at bank 1 and a tribute at 409.
const QList<TRegraCodigo> &RegrasCodigo()
{
    using P = Pagina;
    constexpr Leiaute Q = Leiaute::Qualquer;
    // The lambda runs once, at the first call, so the table can be put together step by step and
    // still end up const.
    static const QList<TRegraCodigo> regras = [] {
        QList<TRegraCodigo> r;
        // Takes the rule by value, so the list keeps its own copy. The blocks below rely on this
        // when they change c, t or p after adding it and then add it again.
        auto add = [&r](TRegraCodigo c) { r << c; };
        // Starts a rule for the Tributo page. Beyond the parameters it fixes dados to Nao and sets
        // the tributo mark; legend, actions, visibility and enabling lists keep their defaults,
        // and the caller fills them in before add.
        auto trib = [](int banco, Leiaute l, QStringList cods, Tri fav, unsigned grupos, const char *rotulo) {
            TRegraCodigo c{banco, l, cods, Pagina::Tributo};
            c.fav = fav;
            c.dados = Nao;
            c.grupos = grupos;
            c.tributo = true;
            c.rotuloExercicio = QString::fromUtf8(rotulo);
            return c;
        };

        // Banco do Brasil.
        add({1, Q, L({"01", "02", "03", "04", "05", "10"}), P::Credito, -1, false, Sim, Sim});
        // The positional rows run through page, page position, a flag, two Tri values, group mask,
        // tribute mark and two empty members before the actions. The -1 stands where the PAGFOR
        // rows give a position: the page is found by its type here.
        add({1, Q, L({"30", "31"}), P::Boleto, -1, false, Sim, Sim, 0, false, {}, {}, aCarregaCamposBoleto});
        // Form "11" stays on the Boleto page yet carries the tribute mark, with an empty group
        // mask. RegrasComuns goes with it: the FGTS check box is shown for "11" alone.
        add({1, Q, L({"11"}), P::Boleto, -1, false, Sim, Nao, 0, true, {}, {}, aFgtsTributo | aCarregaCamposBoleto});
        // Forms "16" and "17" show the same groups and differ only in the date format of the
        // caption, a full date against month and year. That is why they need two rules.
        add(trib(1, Q, L({"16"}), Nao, gExercicio | gOutras, "Exercício (DDMMAAAA)"));
        add(trib(1, Q, L({"17"}), Nao, gExercicio | gOutras, "Exercício (MMAAAA)"));
        add(trib(1, Q, L({"18"}), Nao, gExercicio | gReceita | gOutras, "Exercício (MMAAAA)"));
        add(trib(1, Q, L({"21"}), Nao, gExercicio | gIe, "Exercício (MMAAAA) / N° Parcela"));
        add(trib(1, Q, L({"22", "23", "24"}), Nao, gExercicio | gParcela | gOutras | gIe | gDivida, "Exercício (MMAAAA)"));

        // Santander: the captions take the payment form's description.
        {
            // The rule c is reused for the four credit rules of this block, and whatever is not
            // assigned again carries over from the previous one: the legend, the page and the two
            // Sim values hold for all four.
            TRegraCodigo c{33, Q, L({"01", "05", "10"}), P::Credito, -1, false, Sim, Sim};
            c.legenda = S("%1");
            c.acoes = aObservacao;
            // These are the panels the credit forms disagree on. For "01", "05" and "10" the
            // account type and clearing panels are hidden; form "03" below shows both.
            c.visiveis = {{S("pnlFGTSSantander"), Nao}, {S("pnlTipoContaSantander"), Nao}, {S("pnlCamaraCompensacaoSantander"), Nao},
                          {S("pnlTipoServicoSantander"), Sim}};
            add(c);
            c.codigos = L({"03"});
            c.visiveis = {{S("pnlFGTSSantander"), Nao}, {S("pnlTipoContaSantander"), Sim}, {S("pnlCamaraCompensacaoSantander"), Sim},
                          {S("pnlTipoServicoSantander"), Sim}};
            add(c);
            c.codigos = L({"20"});
            // The list is replaced as a whole, not merged, so the FGTS panel is no longer
            // mentioned in the rule for "20".
            c.visiveis = {{S("pnlTipoContaSantander"), Nao}, {S("pnlCamaraCompensacaoSantander"), Nao}, {S("pnlTipoServicoSantander"), Sim}};
            add(c);
            c.codigos = L({"35"});
            // Form "35" keeps the visibility list of "20" and loses only the aObservacao action.
            // Changing the list of "20" therefore changes "35" as well.
            c.acoes = 0;
            add(c);
        }
        {
            // Bank 33 reads form "11" on its own barcode page, unlike banks 1 and 356, where "11"
            // belongs to the Boleto page.
            TRegraCodigo c{33, Q, L({"11"}), P::Barras, -1, false, Sim, Sim};
            c.legenda = S("%1");
            c.acoes = aLayoutBarras | aFinalidade98 | aCarregaCamposBoleto;
            add(c);
            // Shared by the tribute and IPVA rules of this bank; the %1 is kept as a placeholder
            // and must survive any rewording, or the description has nowhere to go.
            const QString semBarras = S("Tributos e Impostos SEM código de barras - %1");
            TRegraCodigo t = trib(33, Q, L({"16"}), Nao, gExercicio | gOutras | gTipoServico, "Exercício (\"DDMMAAAA\")");
            t.legenda = semBarras;
            // Label and entry of the reference number are switched together, on for "16" and off
            // for "17". The rules for "18" and "22" to "24" do not mention them and so give them
            // no state.
            t.habilitados = {{S("lblReferenciaTributoSantander"), Sim}, {S("dbeReferenciaTributoSantander"), Sim}};
            add(t);
            t = trib(33, Q, L({"17"}), Nao, gExercicio | gOutras | gTipoServico, "Exercício (\"MMAAAA\")");
            t.legenda = semBarras;
            t.habilitados = {{S("lblReferenciaTributoSantander"), Nao}, {S("dbeReferenciaTributoSantander"), Nao}};
            add(t);
            // Assigning a new trib result replaces the whole rule, so the enabling list of "17"
            // does not leak into "18". The legend is lost too and has to be set again each time.
            t = trib(33, Q, L({"18"}), Nao, gExercicio | gReceita | gOutras | gTipoServico, "Exercício (\"DDMMAAAA\")");
            t.legenda = semBarras;
            add(t);
            t = trib(33, Q, L({"22", "23", "24"}), Nao, gExercicio | gParcela | gIe | gDivida | gTipoServico, "Exercício (\"MMAAAA\")");
            t.legenda = semBarras;
            add(t);
            // Unlike forms "25" and "27" at bank 341, which set the first of the two Tri values to
            // Sim, the IPVA forms here set both to Nao.
            TRegraCodigo i{33, Q, L({"25", "26", "27"}), P::Ipva, -1, false, Nao, Nao};
            i.legenda = semBarras;
            add(i);
            TRegraCodigo b{33, Q, L({"30", "31"}), P::Boleto, -1, false, Sim, Sim};
            b.legenda = S("%1");
            b.acoes = aCarregaCamposBoleto;
            add(b);
        }

        // Itaú.
        add({341, Q, L({"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}), P::Credito, -1, false, Sim, Sim});
        {
            TRegraCodigo c{341, Q, L({"30", "31"}), P::Boleto, -1, false, Sim, Sim, 0, false, {}, {}, aCarregaCamposBoleto};
            // Forms "30" and "31" show the payer panel, while "13", "19" and "28" reuse the same
            // rule and hide it. No other rule of the bank mentions the panel.
            c.visiveis = {{S("pnlPagadorItau"), Sim}};
            add(c);
            c.codigos = L({"13", "19", "28"});
            c.visiveis = {{S("pnlPagadorItau"), Nao}};
            add(c);
            // Form "16" alone among this bank's forms asks for the payment code and reference
            // number groups.
            add(trib(341, Q, L({"16"}), Sim, gExercicio | gTipoServico | gOutras | gCodPagamento | gReferencia, "Exercício (DDMMAAAA)"));
            add(trib(341, Q, L({"17"}), Sim, gExercicio | gTipoServico | gOutras, "Exercício (MMAAAA)"));
            add(trib(341, Q, L({"18"}), Sim, gExercicio | gTipoServico | gReceita | gOutras, "Exercício (DDMMAAAA)"));
            // Only "22" is listed here, where banks 1, 33 and 356 also take "23" and "24".
            // RegraDoCodigo returns null for those two at this bank.
            add(trib(341, Q, L({"22"}), Sim, gExercicio | gTipoServico | gParcela | gIe | gDivida | gHonorario, "Exercício (MMAAAA)"));
            add({341, Q, L({"25", "27"}), P::Ipva, -1, false, Sim, Nao});
            // The two Pix forms mirror each other: "45" pays by key and enables the key type and
            // key while the QR code is off, and "47" does the reverse. Each rule lists all three
            // controls, so switching between the forms leaves none in its earlier state.
            TRegraCodigo p{341, Q, L({"45"}), P::Pix};
            p.acoes = aPaginaMantida | aPixChave;
            p.habilitados = {{S("memoQRCode"), Nao}, {S("cxTipoChave"), Sim}, {S("memoChave"), Sim}};
            // Counted from 0, index 2 of this group is "Fornecedores", stored as "20". Because p
            // is reused, form "47" gets the same choice; reordering tipoServicoItau would change
            // it silently.
            p.itemIndex = {{S("cxDBRG_itau_pix"), 2}};
            add(p);
            p.codigos = L({"47"});
            p.acoes = aPaginaMantida | aPixQrCode;
            p.habilitados = {{S("memoQRCode"), Sim}, {S("cxTipoChave"), Nao}, {S("memoChave"), Nao}};
            add(p);
        }

        // Banco Real.
        {
            TRegraCodigo c{356, Q, L({"01", "02", "03", "10"}), P::Credito, -1, false, Sim, Sim};
            // "pnlDataExercicio" is written without a suffix on purpose: it is the name
            // PainelGrupo gives for this bank. Forms "20", "41" and "43" get a separate rule
            // because they list no panels to hide.
            c.visiveis = {{S("pnlDataExercicio"), Nao}, {S("pnlFGTSReal"), Nao}};
            add(c);
            add({356, Q, L({"20", "41", "43"}), P::Credito, -1, false, Sim, Sim});
            add({356, Q, L({"11"}), P::Boleto, -1, false, Sim, Nao, 0, true, {}, {}, aFgtsTributo | aCarregaCamposBoleto});
            TRegraCodigo t = trib(356, Q, L({"16"}), Nao, gExercicio | gOutras | gTipoServico, "Exercício (\"DDMMAAAA\")");
            t.habilitados = {{S("lblReferenciaTributo"), Sim}, {S("dbeReferenciaTributo"), Sim}};
            add(t);
            t = trib(356, Q, L({"17"}), Nao, gExercicio | gOutras | gTipoServico, "Exercício (\"MMAAAA\")");
            t.habilitados = {{S("lblReferenciaTributo"), Nao}, {S("dbeReferenciaTributo"), Nao}};
            add(t);
            add(trib(356, Q, L({"18"}), Nao, gExercicio | gReceita | gOutras | gTipoServico, "Exercício (\"DDMMAAAA\")"));
            // Form "19" asks for the service type group only; without the exercise group there is
            // no exercise caption to supply.
            add(trib(356, Q, L({"19"}), Nao, gTipoServico, ""));
            add(trib(356, Q, L({"22", "23", "24"}), Nao, gExercicio | gParcela | gIe | gDivida | gTipoServico, "Exercício (\"MMAAAA\")"));
            add({356, Q, L({"25", "26", "27"}), P::Ipva, -1, false, Nao, Nao});
            add({356, Q, L({"30", "31"}), P::Boleto, -1, false, Sim, Sim, 0, false, {}, {}, aCarregaCamposBoleto});
        }

        // Unibanco numbers its payment forms itself.
        {
            add({409, Q, L({"01", "02", "03", "04"}), P::Credito, -1, false, Sim, Sim});
            add({409, Q, L({"30", "31"}), P::Boleto, -1, false, Sim, Sim, 0, false, {}, {}, aCarregaCamposBoleto});
            // Within this bank "05" differs from "06" in showing the revenue group, and "06" in
            // enabling the reference number. Both hide the document type panel that "07" shows.
            TRegraCodigo t = trib(409, Q, L({"05"}), Sim, gExercicio | gReceita | gOutras | gTipoServico, "Exercício (AAAAMMDD)");
            t.visiveis = {{S("pnlTipoDocumentoTribUnb"), Nao}};
            t.habilitados = {{S("lblReferenciaTributoUnb"), Nao}, {S("dbeReferenciaTributoUnb"), Nao}};
            add(t);
            t = trib(409, Q, L({"06"}), Sim, gExercicio | gOutras | gTipoServico, "Exercício (AAAAMMDD)");
            t.visiveis = {{S("pnlTipoDocumentoTribUnb"), Nao}};
            t.habilitados = {{S("lblReferenciaTributoUnb"), Sim}, {S("dbeReferenciaTributoUnb"), Sim}};
            add(t);
            // The caption asks for year and month without a day here, while "05" and "06" ask for
            // year, month and day.
            t = trib(409, Q, L({"07"}), Sim, gExercicio | gOutras | gTipoServico, "Exercício (AAAAMM)");
            t.visiveis = {{S("pnlTipoDocumentoTribUnb"), Sim}};
            add(t);
        }

        // Citibank codes have three digits.
        add({745, Q, L({"071", "072", "073", "083"}), P::Credito, -1, false, Sim, Sim});
        add({745, Q, L({"081"}), P::Boleto, -1, false, Sim, Sim, 0, false, {}, {}, aCarregaCamposBoleto});

        // Bradesco, CNAB 240 layout.
        {
            // Rules marked with C apply to 237 only when the layout text is "CNAB 240". Several
            // codes, "01" and "30" among them, exist under PAGFOR as well with other pages, so the
            // mark keeps the two sets apart.
            constexpr Leiaute C = Leiaute::Cnab240;
            add({237, C, L({"01", "02", "03", "04", "05", "10", "41", "43"}), P::Credito, -1, false, Sim, Sim});
            // Form "11" uses the barcode page, which exists only on the CNAB 240 tab of this bank.
            add({237, C, L({"11"}), P::Barras, -1, false, Sim, Sim, 0, false, {}, {}, aLayoutBarras});
            add({237, C, L({"19", "30", "31"}), P::Boleto, -1, false, Sim, Sim, 0, false, {}, {}, aCarregaCamposBoleto});
            add(trib(237, C, L({"16"}), Sim, gExercicio | gTipoServico | gOutras | gCodPagamento | gReferencia, "Exercício (DDMMAAAA)"));
            add(trib(237, C, L({"17"}), Sim, gExercicio | gTipoServico | gOutras, "Exercício (MMAAAA)"));
            add(trib(237, C, L({"18"}), Sim, gExercicio | gTipoServico | gReceita | gOutras, "Exercício (DDMMAAAA)"));
            add(trib(237, C, L({"22"}), Sim, gExercicio | gTipoServico | gParcela | gIe | gDivida | gHonorario, "Exercício (MMAAAA)"));
            add({237, C, L({"25", "27"}), P::Ipva, -1, false, Sim, Nao});
            TRegraCodigo p{237, C, L({"45"}), P::Pix};
            p.acoes = aPixChave;
            p.habilitados = {{S("cxDBRG_tipo_chave_pix"), Sim}, {S("DBM_chave_pix"), Sim}, {S("DBM_pix_qrcode"), Nao}};
            // Index 0 selects "Crédito em Conta", stored as "01". It carries over to form "47",
            // since p is reused and only the actions and the enabling list change.
            p.itemIndex = {{S("cxDBRG_tipo_do_pagamento"), 0}};
            add(p);
            p.codigos = L({"47"});
            p.acoes = aPixQrCode;
            p.habilitados = {{S("cxDBRG_tipo_chave_pix"), Nao}, {S("DBM_chave_pix"), Nao}, {S("DBM_pix_qrcode"), Sim}};
            add(p);
        }

        // Bradesco, PAGFOR layout: the pages by position.
        {
            // The number after the page type is the position in the PAGFOR page list of AbasBanco:
            // 0 current account, 1 DOC, 2 third-party title, 3 cheque, 4 DDA. The type is Outra in
            // every rule here, so it cannot identify the page and the position has to.
            constexpr Leiaute F = Leiaute::Pagfor;
            TRegraCodigo c{237, F, L({"01"}), P::Outra, 0};
            c.legenda = S("Crédito em Conta Corrente");
            c.acoes = aTipoDocumento05;
            add(c);
            add({237, F, L({"02"}), P::Outra, 3});
            // Each braces assignment builds a fresh rule, so legend and actions start empty again.
            // Form "05" thus shares page 0 with "01" without inheriting aTipoDocumento05.
            c = {237, F, L({"03"}), P::Outra, 1};
            c.legenda = S("DOC - Documento de Ordem de Crédito");
            add(c);
            c = {237, F, L({"05"}), P::Outra, 0};
            c.legenda = S("Crédito em Conta Corrente Real Time");
            add(c);
            // Forms "03", "07" and "08" all open page 1 and are told apart by the legend; "07"
            // also adds aCampoLivreC, which "08" does not take over.
            c = {237, F, L({"07"}), P::Outra, 1};
            c.legenda = S("TED CIP");
            c.acoes = aCampoLivreC;
            add(c);
            c = {237, F, L({"08"}), P::Outra, 1};
            c.legenda = S("TED STR");
            add(c);
            // The third-party title page is typed Boleto in AbasBanco but is reached by position
            // like the rest of this block, and the rule sets no legend.
            add({237, F, L({"31"}), P::Outra, 2});
            c = {237, F, L({"30"}), P::Outra, 4};
            c.legenda = S("Rastreamento de Titulos (DDA)");
            c.acoes = aPainelDDA;
            add(c);
        }
        return r;
    }();
    return regras;
}

// Finds the rule of a payment form, or null if the bank has none for it; callers must test for
// null. The banks 399, 756, 637, 41 and 422 have tabs but no rules, so they yield null for any
// code.
const TRegraCodigo *RegraDoCodigo(int banco, const QString &leiaute, const QString &codigo)
{
    // Codes are compared as text, leading zeros included: "1" does not find "01", and bank 745
    // needs "071" rather than "71".
    for (const TRegraCodigo &r : RegrasCodigo())
        if (r.banco == banco && LeiauteConfere(r.leiaute, banco, leiaute) && r.codigos.contains(codigo))
            return &r;
    return nullptr;
}

// Conditions for single controls, kept apart from RegrasCodigo because they cut across its code
// sets. Several rows may name the same control, one for each radio item, so a user of the table
// has to go through all rows of the bank instead of stopping at the first.
const QList<TRegraComum> &RegrasComuns()
{
    constexpr Leiaute Q = Leiaute::Qualquer;
    static const QList<TRegraComum> regras = [] {
        QList<TRegraComum> r;
        // With exceto set, the codes are the ones for which the control is not enabled; otherwise
        // it is enabled for those codes alone. Item 0 means the whole control, and radio items are
        // counted from 1, unlike the indexes in RegrasCodigo, which start at 0.
        auto habilita = [&r](int banco, Leiaute l, const char *controle, bool exceto, QStringList cods, int item = 0) {
            r << TRegraComum{banco, l, QString::fromLatin1(controle), item, false, exceto, cods};
        };
        // Like habilita, but governs visibility. It has no layout parameter, which is enough while
        // it serves banks with a single layout; a row for 237 would apply to both of its tabs.
        auto mostra = [&r](int banco, const char *controle, bool exceto, QStringList cods) {
            r << TRegraComum{banco, Leiaute::Qualquer, QString::fromLatin1(controle), 0, true, exceto, cods};
        };
        // Banco do Brasil.
        habilita(1, Q, "dbeCodBancoForn", true, L({"10"}));
        // Agency and account are closed for "02" and "10", whereas the bank code above is closed
        // for "10" only, so with "02" the bank can still be entered.
        for (const char *c : {"dbAgFornBB", "dbDigAgFornBB", "dbCcFornBB", "dbDigCcFornBB"})
            habilita(1, Q, c, true, L({"02", "10"}));
        // Closes just the first choice, "Pagamento Fornecedor", for form "05"; the other nine
        // items get no condition.
        habilita(1, Q, "rgTipoServicoBB", true, L({"05"}), 1);
        // The Boleto page of this bank serves "11", "30" and "31", so excluding the last two
        // leaves the service type open for "11".
        habilita(1, Q, "rgTipoServicoDupBB", true, L({"30", "31"}));
        mostra(1, "pnlTipoServPagBB", true, L({"04"}));
        mostra(1, "ckPagFGTSBB", false, L({"11"}));
        // Santander: the favoured's bank only without a favoured party of the title.
        for (const char *c : {"dbeCodBancoFornSantander", "psqBancoSantander1"}) {
            // Written out because habilita has no parameter for semFavorecido. Entry and search
            // button get the same row, so that they open and close together.
            TRegraComum x{33, Q, QString::fromLatin1(c), 0, false, true, L({"01"})};
            x.semFavorecido = true;
            r << x;
        }
        // Itaú.
        for (const char *c : {"dbAgFornItau", "dbDigAgFornItau", "dbCcFornItau", "dbDigCcFornItau", "lblAgFornItau", "lblDigAgFornItau",
                              "lblContaFornItau", "lblDigContaFornItau"})
            habilita(341, Q, c, true, L({"02", "10"}));
        // Entry i holds the codes that open item i + 1 of the group. Form "60" appears in the
        // fifth list only and so opens "Salários"; form "05" opens items 1, 3, 6 and 9, stored as
        // "10", "20", "40" and "80".
        const QStringList itau[] = {
            L({"01", "02", "03", "05", "10", "41"}),
            L({"01", "02", "03", "10", "41"}),
            L({"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}),
            L({"16", "17", "18", "19", "21", "22", "25", "27", "28", "29"}),
            L({"01", "02", "03", "10", "41", "60"}),
            L({"01", "02", "03", "05", "10", "41"}),
            L({"01", "02", "03", "10", "41"}),
            L({"01", "02", "03", "10", "41"}),
            // The ninth item ("80") takes the later of its two rules; the earlier one read
            // "01", "02", "03", "05", "10", "41".
            L({"01", "02", "03", "05", "06", "07", "10", "13", "30", "31", "41", "43"}),
        };
        // The bound must equal the number of lists above, since a larger one reads past the array.
        // The group has eleven items; the last two, "90" and "98", get no row.
        for (int i = 0; i < 9; ++i)
            habilita(341, Q, "rgTipoServicoItau", false, itau[i], i + 1);
        // Items 1 and 2 are "20" and "98", item 3 is "22", following the order of dup in
        // ControlesAba. Forms "19" and "28" thus allow the tribute type and nothing else.
        habilita(341, Q, "rgTipoServicoDupItau", false, L({"13", "30", "31"}), 1);
        habilita(341, Q, "rgTipoServicoDupItau", false, L({"13", "30", "31"}), 2);
        habilita(341, Q, "rgTipoServicoDupItau", false, L({"19", "28"}), 3);
        // Banco Real.
        mostra(356, "pnlParcelaIpvaReal", true, L({"27"}));
        // The bank entry and its search button share one condition; keep the two rows alike, or
        // the button would stay usable beside a closed entry.
        habilita(356, Q, "dbeCodBancoFornReal", true, L({"01"}));
        habilita(356, Q, "psqBancoReal1", true, L({"01"}));
        habilita(356, Q, "dbCcFornReal", true, L({"02", "10"}));
        habilita(356, Q, "dbDigCcFornReal", true, L({"02", "10"}));
        // As at bank 1, the Boleto page serves "11", "30" and "31", so the service type remains
        // open for "11" alone.
        habilita(356, Q, "rgTipoServicoDupReal", true, L({"30", "31"}));
        mostra(356, "ckPagFGTSReal", false, L({"11"}));
        // Unibanco; an empty code counts for the last two service types.
        mostra(409, "pnlReceitaTributoUnb", false, L({"05"}));
        mostra(409, "psqCodPagGPSUnb", false, L({"07"}));
        // Item 3 is "TED Especial", stored as "8"; the first two clearing choices carry no
        // condition.
        habilita(409, Q, "rgCamaraCompensacaoUnb", false, L({"01"}), 3);
        // Items 1 to 4 are stored as "1" to "4", but items 5 and 6 as "7" and "8". The rows count
        // positions, not stored values.
        for (int i = 1; i <= 4; ++i)
            habilita(409, Q, "rgTipoServicoUnb", false, L({"01", "02"}), i);
        for (int i = 5; i <= 6; ++i)
            habilita(409, Q, "rgTipoServicoUnb", false, L({"04", ""}), i);
        // Citibank.
        mostra(745, "pnlFilialCCCtb", false, L({"073"}));
        // Bradesco, CNAB 240.
        constexpr Leiaute C = Leiaute::Cnab240;
        // Each entry is closed together with its label, so the four pairs look disabled as a whole
        // for "02" and "10".
        for (const char *c : {"dbAgFornBradesco", "dbDigAgFornBradesco", "dbCcFornBradesco", "dbDigCcFornBradesco", "lblAgFornBradesco",
                              "lblDigAgFornBradesco", "lblContaFornBradesco", "lblDigContaFornBradesco"})
            habilita(237, C, c, true, L({"02", "10"}));
        // Read as the list for bank 341: form "04" is found in the fifth list only and opens
        // "Pagamento de Mensalidade Escolar", stored as "05".
        const QStringList bradesco[] = {
            L({"01", "02", "03", "05", "10", "41"}),
            L({"01", "02", "03", "10", "41"}),
            L({"01", "02", "03", "05", "10", "30", "31", "41", "43"}),
            L({"16", "17", "18", "19", "21", "22", "25", "27"}),
            L({"01", "02", "03", "04", "10", "41"}),
            L({"01", "02", "03", "05", "10", "41"}),
            L({"01", "02", "03", "10", "41"}),
            L({"01", "02", "03", "10", "41"}),
            // The ninth item ("09") takes the later of its two rules; the earlier one read
            // "01", "02", "03", "05", "10", "41".
            L({"01", "02", "03", "05", "06", "10", "30", "31", "41", "43"}),
        };
        // Covers the first nine of seventeen items, and the bound must follow the number of lists.
        // Position and stored value agree up to 13; item 14 is stored as "16", so a row for a
        // later item has to use its position.
        for (int i = 0; i < 9; ++i)
            habilita(237, C, "rgTipoServicoBradesco", false, bradesco[i], i + 1);
        habilita(237, C, "rgTipoServicoDupBradesco", false, L({"30", "31"}), 1);
        habilita(237, C, "rgTipoServicoDupBradesco", false, L({"13", "30", "31"}), 2);
        habilita(237, C, "rgTipoServicoDupBradesco", false, L({"19", "28"}), 3);
        return r;
    }();
    return regras;
}

// Describes the controls by tab name, page type, class, control name, caption and data field. Tab
// names must match AbasBanco, and control names must match the rules exactly. Fields are shared
// between groups with different value sets: FINALIDADE_DOC may hold "50" from the credit page of
// bank 1, a value its Boleto group does not offer.
const QList<TControleAba> &ControlesAba()
{
    using P = Pagina;
    static const QList<TControleAba> controles = [] {
        QList<TControleAba> c;
        auto edit = [&c](const char *aba, P p, const char *nome, const char *legenda, const char *campo) {
            c << TControleAba{S(aba), p, Classe::Edit, S(nome), S(legenda), S(campo)};
        };
        // The field name may be left out for controls that hold no data, such as panels, labels
        // and buttons.
        auto outro = [&c](const char *aba, P p, Classe k, const char *nome, const char *legenda, const char *campo = "") {
            c << TControleAba{S(aba), p, k, S(nome), S(legenda), S(campo)};
        };
        // Captions and stored values are paired by index and must be equally long. Inserting an
        // item in the middle also shifts the item numbers used in RegrasComuns.
        auto radio = [&c](const char *aba, P p, const char *nome, const char *legenda, const char *campo, QStringList itens, QStringList valores) {
            c << TControleAba{S(aba), p, Classe::Radio, S(nome), S(legenda), S(campo), itens, valores};
        };
        // Used by both the credit and the Pix group of the tab, so the two store the same codes in
        // FINALIDADE_DOC.
        const QStringList tipoServicoItau = L({"10", "15", "20", "22", "30", "40", "50", "60", "80", "90", "98"});
        const QStringList tipoServicoBradesco = L({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "13", "16", "17", "18", "19"});
        // The order is not ascending on purpose to be kept: the rules for the bill groups of 341
        // and 237 count "22" as item 3.
        const QStringList dup = L({"20", "98", "22"});

        // Banco do Brasil.
        edit("TabBrasil", P::Credito, "dbeCodBancoForn", "Banco", "CODIGO_BANCO_FORNECEDOR");
        edit("TabBrasil", P::Credito, "dbAgFornBB", "Agência", "CODIGO_AGENCIA_FORNECEDOR");
        edit("TabBrasil", P::Credito, "dbDigAgFornBB", "Dígito", "DIGITO_AGENCIA_FORNECEDOR");
        edit("TabBrasil", P::Credito, "dbCcFornBB", "Conta Corrente", "CONTA_CORRENTE_FORNECEDOR");
        edit("TabBrasil", P::Credito, "dbDigCcFornBB", "Dígito", "DIGITO_CONTA_FORNECEDOR");
        outro("TabBrasil", P::Credito, Classe::Painel, "pnlTipoServPagBB", "");
        radio("TabBrasil", P::Credito, "rgTipoServicoBB", "Finalidade", "FINALIDADE_DOC",
              L({"Pagamento Fornecedor", "Pagamento Salários", "Pagamento Sinistros Segurados", "Pagamento Despesas Viajante em Trânsito",
                 "Pagamento Autorizado", "Pagamento Credenciados", "Pagto Representantes/Vendedores Autorizados", "Pagamento Benefícios",
                 "Pagamento Diversos", "Pagamento de Contas, Tributos e Impostos"}),
              L({"20", "30", "50", "60", "70", "75", "80", "90", "98", "22"}));
        radio("TabBrasil", P::Boleto, "rgTipoServicoDupBB", "Tipo do Serviço", "FINALIDADE_DOC",
              L({"Consulta de Tributos a pagar", "Pagamento de Contas, Tributos e Impostos", "Pagamento Benefícios", "Pagamentos Diversos"}),
              L({"14", "22", "90", "98"}));
        outro("TabBrasil", P::Boleto, Classe::Check, "ckPagFGTSBB", "Pagamento de FGTS", "PAGAMENTO_FGTS");
        // Santander.
        edit("TabSantander", P::Credito, "dbeCodBancoFornSantander", "Banco", "CODIGO_BANCO_FORNECEDOR");
        outro("TabSantander", P::Credito, Classe::Botao, "psqBancoSantander1", "...");
        outro("TabSantander", P::Credito, Classe::Painel, "pnlTipoContaSantander", "");
        outro("TabSantander", P::Credito, Classe::Painel, "pnlCamaraCompensacaoSantander", "");
        outro("TabSantander", P::Credito, Classe::Painel, "pnlTipoServicoSantander", "");
        // The caption sits in a label of its own and the entry below has none, so a rule must list
        // both names to switch the pair.
        outro("TabSantander", P::Tributo, Classe::Label, "lblReferenciaTributoSantander", "Nº Referência");
        edit("TabSantander", P::Tributo, "dbeReferenciaTributoSantander", "", "NUMERO_REFERENCIA_TRIBUTO");
        // Itaú.
        for (const auto &[e, l, f] : {std::tuple{"dbAgFornItau", "lblAgFornItau", "CODIGO_AGENCIA_FORNECEDOR"},
                                      std::tuple{"dbDigAgFornItau", "lblDigAgFornItau", "DIGITO_AGENCIA_FORNECEDOR"},
                                      std::tuple{"dbCcFornItau", "lblContaFornItau", "CONTA_CORRENTE_FORNECEDOR"},
                                      std::tuple{"dbDigCcFornItau", "lblDigContaFornItau", "DIGITO_CONTA_FORNECEDOR"}}) {
            outro("TabItau", P::Credito, Classe::Label, l, "Conta");
            // The entry gets no caption because its label is a separate control; RegrasComuns
            // names both of them.
            edit("TabItau", P::Credito, e, "", f);
        }
        radio("TabItau", P::Credito, "rgTipoServicoItau", "Finalidade", "FINALIDADE_DOC",
              L({"Dividendos", "Debêntures", "Fornecedores", "Tributos", "Salários", "Fundos De Investimentos", "Sinistros De Seguros",
                 "Despesas Viajante Em Trânsito", "Representantes Autorizados", "Benefícios", "Diversos"}),
              tipoServicoItau);
        radio("TabItau", P::Boleto, "rgTipoServicoDupItau", "Tipo do Serviço", "FINALIDADE_DOC",
              L({"Pagamento Fornecedores", "Pagamentos Diversos", "Tributos"}), dup);
        // Listed with Nenhuma because it belongs to none of the tab's pages; the bill rules of the
        // bank show or hide it.
        outro("TabItau", P::Nenhuma, Classe::Painel, "pnlPagadorItau", "");
        outro("TabItau", P::Pix, Classe::Memo, "memoQRCode", "Pix QR-CODE", "PIX_QRCODE");
        radio("TabItau", P::Pix, "cxTipoChave", "Tipo de Chave", "TIPO_CHAVE", L({"Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória"}),
              L({"01", "02", "03", "04"}));
        outro("TabItau", P::Pix, Classe::Memo, "memoChave", "Chave Pix", "CHAVE_PIX");
        radio("TabItau", P::Pix, "cxDBRG_itau_pix", "Tipo de serviço", "FINALIDADE_DOC",
              L({"Dividendos", "Debêntures", "Fornecedores", "Tributos", "Salários", "Fundos De Investimentos", "Sinistros De Seguros",
                 "Despesas Viajante Em Trânsito", "Representantes Autorizados", "Benefícios", "Diversos"}),
              tipoServicoItau);
        // Banco Real.
        edit("TabReal", P::Credito, "dbeCodBancoFornReal", "Banco", "CODIGO_BANCO_FORNECEDOR");
        outro("TabReal", P::Credito, Classe::Botao, "psqBancoReal1", "...");
        edit("TabReal", P::Credito, "dbCcFornReal", "Conta Corrente", "CONTA_CORRENTE_FORNECEDOR");
        edit("TabReal", P::Credito, "dbDigCcFornReal", "Dígito", "DIGITO_CONTA_FORNECEDOR");
        radio("TabReal", P::Boleto, "rgTipoServicoDupReal", "Tipo do Serviço", "FINALIDADE_DOC",
              L({"Consulta de Tributos a pagar", "Pagamento de Contas, Tributos e Impostos", "Pagamento Benefícios", "Pagamentos Diversos"}),
              L({"14", "22", "90", "98"}));
        outro("TabReal", P::Boleto, Classe::Check, "ckPagFGTSReal", "Pagamento de FGTS", "PAGAMENTO_FGTS");
        // The name fits the pattern PainelGrupo uses for gReferencia, but that group is not in the
        // mask of bank 356, so the panel is listed here by name.
        outro("TabReal", P::Tributo, Classe::Painel, "pnlNumReferenciaReal", "");
        // Label and entry carry no "Real" suffix, and the rules for "16" and "17" use these exact
        // names.
        outro("TabReal", P::Tributo, Classe::Label, "lblReferenciaTributo", "Nº Referência");
        edit("TabReal", P::Tributo, "dbeReferenciaTributo", "", "NUMERO_REFERENCIA_TRIBUTO");
        outro("TabReal", P::Ipva, Classe::Painel, "pnlParcelaIpvaReal", "");
        // Unibanco.
        radio("TabUnibanco", P::Credito, "rgCamaraCompensacaoUnb", "Câmara de Compensação", "CODIGO_COMPENSACAO",
              L({"DOC", "TED", "TED Especial"}), L({"5", "7", "8"}));
        radio("TabUnibanco", P::Credito, "rgTipoServicoUnb", "Finalidade", "FINALIDADE_DOC",
              L({"Pagamento Salários", "Pagamento de Fornecedores", "Pagamento de Terceiros", "Seviços", "Ordem de Pagamento", "Cheque Administrativo"}),
              L({"1", "2", "3", "4", "7", "8"}));
        // Shown by the rule for form "07" and hidden by those for "05" and "06"; the search button
        // that follows is likewise shown for "07" only.
        outro("TabUnibanco", P::Tributo, Classe::Painel, "pnlTipoDocumentoTribUnb", "");
        outro("TabUnibanco", P::Tributo, Classe::Botao, "psqCodPagGPSUnb", "...");
        outro("TabUnibanco", P::Tributo, Classe::Label, "lblReferenciaTributoUnb", "Nº Referência");
        edit("TabUnibanco", P::Tributo, "dbeReferenciaTributoUnb", "", "NUMERO_REFERENCIA_TRIBUTO");
        // Citibank.
        outro("TabCitibank", P::Credito, Classe::Painel, "pnlFilialCCCtb", "");
        edit("TabCitibank", P::Credito, "dbeFilialCitiBank", "Código Filial", "CODIGO_FILIAL");
        // Bradesco, CNAB 240.
        for (const auto &[e, l, f] : {std::tuple{"dbAgFornBradesco", "lblAgFornBradesco", "CODIGO_AGENCIA_FORNECEDOR"},
                                      std::tuple{"dbDigAgFornBradesco", "lblDigAgFornBradesco", "DIGITO_AGENCIA_FORNECEDOR"},
                                      std::tuple{"dbCcFornBradesco", "lblContaFornBradesco", "CONTA_CORRENTE_FORNECEDOR"},
                                      std::tuple{"dbDigCcFornBradesco", "lblDigContaFornBradesco", "DIGITO_CONTA_FORNECEDOR"}}) {
            outro("TabBradescoCNAB240", P::Credito, Classe::Label, l, "Conta");
            edit("TabBradescoCNAB240", P::Credito, e, "", f);
        }
        radio("TabBradescoCNAB240", P::Credito, "rgTipoServicoBradesco", "Finalidade", "FINALIDADE_DOC",
              L({"Crédito em Conta", "Pagamento de Aluguel/Condomínio", "Pagamento de Duplicata/Títulos", "Pagamento de Dividendos",
                 "Pagamento de Mensalidade Escolar", "Pagamento de Salários", "Pagamento a Fornecedores",
                 "Operações de Câmbios/Fundos/Bolsa de Valores", "Repasse de Arrecadação/Pagamento de Tributos",
                 "Transferência Internacional em Real", "DOC para Poupança", "DOC para Depósito Judicial", "Outros",
                 "Pagamento de bolsa auxílio", "Remuneração à cooperado", "Pagamento de honorários",
                 "Pagamento de prebenda (Remuneração a padres e sacerdotes)"}),
              tipoServicoBradesco);
        radio("TabBradescoCNAB240", P::Boleto, "rgTipoServicoDupBradesco", "Tipo do Serviço", "FINALIDADE_DOC",
              L({"Pagamento Fornecedores", "Pagamentos Diversos", "Tributos"}), dup);
        radio("TabBradescoCNAB240", P::Pix, "cxDBRG_tipo_chave_pix", "Tipo de Chave", "TIPO_CHAVE",
              L({"Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória"}), L({"01", "02", "03", "04"}));
        outro("TabBradescoCNAB240", P::Pix, Classe::Memo, "DBM_chave_pix", "Chave Pix", "CHAVE_PIX");
        outro("TabBradescoCNAB240", P::Pix, Classe::Memo, "DBM_pix_qrcode", "Pix QR-CODE", "PIX_QRCODE");
        // No rule mentions the account type, so it is treated alike for payment by key and by QR
        // code.
        radio("TabBradescoCNAB240", P::Pix, "cxDBRG_tipo_conta_pix", "Tipo de Conta", "TIPO_CONTA",
              L({"Conta Corrente", "Conta Pagamento", "Conta Poupança"}), L({"01", "02", "03"}));
        // Offers the first seven service types of the credit page with the same codes, so "01" to
        // "07" mean the same on both pages.
        radio("TabBradescoCNAB240", P::Pix, "cxDBRG_tipo_do_pagamento", "Tipo de serviço", "FINALIDADE_DOC",
              L({"Crédito em Conta", "Pagamento de Aluguel/Condomínio", "Pagamento de Duplicata/Títulos", "Pagamento de Dividendos",
                 "Pagamento de Mensalidade Escolar", "Pagamento de Salários", "Pagamento a Fornecedores"}),
              L({"01", "02", "03", "04", "05", "06", "07"}));
        // PAGFOR Bradesco: the DDA page's slip data.
        outro("TabBradesco", P::Outra, Classe::Painel, "Panel14", "");
        // Banrisul: the clearing chamber and the PIX key of its credit page.
        radio("tabBanrisul", P::Credito, "rgpBanrisulCamaraCompensacao", "Câmara de Compensação", "CODIGO_COMPENSACAO",
              L({"DOC", "TED", "PIX"}), L({"700", "018", "009"}));
        // Has a fifth choice, "Dados Bancários", stored as "05", which the key type groups of the
        // other tabs lack; those tabs have no item for a TIPO_CHAVE of "05".
        radio("tabBanrisul", P::Credito, "ckb_Banrisul_tipo_chave_pix", "Tipo PIX", "TIPO_CHAVE",
              L({"Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória", "Dados Bancários"}), L({"01", "02", "03", "04", "05"}));
        edit("tabBanrisul", P::Credito, "edt_Banrisul_chave_pix", "Chave PIX", "CHAVE_PIX");
        // Sofisa: the PIX page's key and QR code.
        radio("tabSofisa", P::Pix, "ckb_Sofisa_tipo_chave_pix", "Tipo de Chave", "TIPO_CHAVE",
              L({"Telefone", "E-mail", "CPF/CNPJ", "Chave Aleatória"}), L({"01", "02", "03", "04"}));
        // Despite the "edt" prefix, key and QR code are memos here, while the key on the tab of
        // bank 41 is a plain entry. Code that looks a control up by type has to follow the class
        // given in this table.
        outro("tabSofisa", P::Pix, Classe::Memo, "edt_Sofisa_chave_pix", "Chave Pix", "CHAVE_PIX");
        outro("tabSofisa", P::Pix, Classe::Memo, "edt_Sofisa_pix_qrcode", "Pix QR-CODE", "PIX_QRCODE");
        return c;
    }();
    return controles;
}

}  // namespace modalidade
